#pragma once

#include <QSet>

#include "data/CourseEntries.h"
#include "store/DocumentStore.h"
#include "store/StoreTransaction.h"

// On a slow line what costs is the number of answers waited for one after another, so a tree is read in rounds of
// requests that each go out at once: first the chapters, then the lessons of all of them.

/// One read for each document, all sent at once; `below` names what to read of a document.
[[nodiscard]] QList<Future<QuerySnapshot>> ReadBelowEach(
    const QuerySnapshot& documents, const std::function<Future<QuerySnapshot>(const DocumentSnapshot&)>& below);
Task<QList<QuerySnapshot>> AwaitEach(QList<Future<QuerySnapshot>> reads);

/// A student's progress records: each chapter progress record with the lesson progress records below it.
struct ProgressTree {
    struct Chapter {
        DocumentSnapshot record;
        QuerySnapshot lessons;
    };
    QList<Chapter> chapters;

    /// The lesson reads of each chapter progress record (`ReadBelowEach`).
    [[nodiscard]] static QList<Future<QuerySnapshot>> ReadLessons(const QuerySnapshot& chapters);
    [[nodiscard]] static ProgressTree From(const QuerySnapshot& chapters, const QList<QuerySnapshot>& lessons);
};

/// The chapters of a teacher's course, in its order, each with the ids of its lessons.
struct CourseOutline {
    struct Chapter {
        QString id;
        QStringList lessons;
    };
    QList<Chapter> chapters;

    /// The same for the chapter-content entries.
    [[nodiscard]] static QList<Future<QuerySnapshot>> ReadLessons(const QuerySnapshot& chapters);
    [[nodiscard]] static CourseOutline From(const QuerySnapshot& chapters, const QList<QuerySnapshot>& lessons);
};

/// Adds to `transaction` the progress records of `course` that `student` lacks: for each chapter a chapter progress
/// record at 0, and below it an empty lesson progress record for each lesson. `given` holds the records that the
/// transaction writes already, by chapter id with their lesson ids; `chaptersThere` those that the student holds,
/// whose lessons are not known. A record that is there already is kept as it is, whatever it holds. Returns how many
/// surely missing records it adds.
int CompleteProgressSkeleton(StoreTransaction& transaction, const CourseOutline& course,
                             const DocumentReference& student, const QHash<QString, QSet<QString>>& given,
                             const QSet<QString>& chaptersThere, const QDateTime& now);
