#include "accounts/profile/ReleasedResults.h"

#include <QLocale>
#include <algorithm>

#include "platform/Log.h"

namespace {

QString TextOr(const DocumentSnapshot& record, const QString& field, const QString& fallback) {
    return record.Has(field) ? record.Get(field).ToText() : fallback;
}

}  // namespace

QString ChapterResults::Title() const {
    return TextOr(records.first(), "chapterTitle", "Unknown Chapter");
}

QList<ChapterResults> GroupReleasedResults(const QuerySnapshot& testHistory) {
    QList<ChapterResults> groups;
    for (const DocumentSnapshot& record : testHistory) {
        if (!record.Has("chapterId") || !record.Has("isReleased")) {
            Log::Info("Test history doc {0} missing chapterId or isReleased.", record.Id());
        } else if (!record.Bool("isReleased")) {
            Log::Info("Test history doc {0} is not released.", record.Id());
        } else {
            const QString chapterId = record.Get("chapterId").ToText();
            const auto known = std::ranges::find(groups, chapterId, &ChapterResults::chapterId);
            ChapterResults& group = known != groups.end() ? *known : groups.emplace_back(ChapterResults{chapterId});
            group.records << record;
        }
    }
    return groups;
}

ResultSummary ResultSummary::Of(const DocumentSnapshot& record) {
    const QDateTime completedAt = record.Has("completedAt") ? record.Get("completedAt").AsTimestamp().ToDateTime()
                                                            : QDate(1, 1, 1).startOfDay(Qt::UTC);
    return {
        .testType = TextOr(record, "testType", "Unknown Test"),
        .score = record.Int("score"),
        // The app's own results carry only `totalScore`.
        .total = record.Int(record.Has("totalQuestions") ? "totalQuestions" : "totalScore"),
        .date = QLocale::c().toString(completedAt, u"MMM dd, yyyy hh:mm AP"),
    };
}
