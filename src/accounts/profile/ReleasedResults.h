#pragma once

#include "store/Snapshots.h"

/// One chapter's test history records, of those that the teacher has released.
struct ChapterResults {
    QString chapterId;
    QList<DocumentSnapshot> records;

    [[nodiscard]] QString Title() const;
};

/// Chapters in the order of their first record. It logs why a record is left out.
[[nodiscard]] QList<ChapterResults> GroupReleasedResults(const QuerySnapshot& testHistory);

/// What the profile shows of one record.
struct ResultSummary {
    QString testType;
    int score = 0;
    int total = 0;
    /// In UTC: "Jan 31, 2026 04:05 PM".
    QString date;

    /// Throws `WrongType`.
    [[nodiscard]] static ResultSummary Of(const DocumentSnapshot& record);
};
