/*
 * Builds what is stored about a taken test: the record's id and fields, the query that finds a
 * chapter's results again, and the maps for single answers. These functions only build values;
 * sending them to the store is left to the caller.
 */
#include "data/TestHistoryRecord.h"

#include <QLocale>

#include "data/Paths.h"

QString TestHistoryRecord::Id() const {
    constexpr int eightHours = 8 * 3600;
    // Counts in UTC plus eight hours, whatever the device's time zone: a pretest completed at
    // 20:30:15.042 UTC gets the next day's date and ends in "_043015_042". The C locale keeps the
    // digits the same on every device. Two tests of one type completed in the same millisecond
    // would share an id.
    const QString time = QLocale::c().toString(completedAt.toUTC().addSecs(eightHours), u"yyyyMMdd_HHmmss_zzz");
    return (testType == "pretest" ? "pre_" : "post_") + time;
}

Fields TestHistoryRecord::ToFields() const {
    // Without a label the key is still written, with an empty `Value`.
    return {{"chapterLabel", chapterLabel ? Value(*chapterLabel) : Value()},
            {"testType", testType},
            {"chapterId", chapterId},
            {"chapterTitle", chapterTitle},
            {"score", score},
            {"totalScore", totalScore},
            {"startedAt", startedAt},
            {"completedAt", completedAt},
            {"questions", questions},
            {"isReleased", false}};
}

// Matches on the stored `chapterId`, so a record is found only if that field holds the global
// chapter id.
StoreQuery TestHistoryRecord::ResultsOf(const DocumentReference& student, const QString& globalChapterId,
                                        const QString& testType) {
    return Paths::TestHistory(student).WhereEqualTo("chapterId", globalChapterId).WhereEqualTo("testType", testType);
}

namespace TestAnswerEntry {

Fields Choice::ToFields(const QStringList& shownChoices) const {
    return {{"questionId", questionId},       {"questionType", questionType}, {"studentAnswer", studentAnswer},
            {"correctAnswer", correctAnswer}, {"isCorrect", isCorrect},       {"question", question},
            {"choices", shownChoices}};
}

// Has the same keys as `ToFields`, except that the text moves from "question" to "questionText";
// `choices` is stored as passed in.
Fields Choice::ToFallbackFields(const Array& choices) const {
    Fields fields = ToFields({});
    fields["questionText"] = fields.take("question");
    fields["choices"] = choices;
    return fields;
}

// `totalPairs` follows the size of `correctAnswers`, while `isCorrect` and `correctCount` are
// written as they were set.
Fields Matching::ToFields() const {
    return {{"questionId", questionId},         {"questionType", "matchingType"},      {"isCorrect", isCorrect},
            {"correctCount", correctCount},     {"totalPairs", correctAnswers.size()}, {"questions", questions},
            {"correctAnswers", correctAnswers}, {"studentAnswers", studentAnswers}};
}

Fields Debugging::ToFields() const {
    return {{"questionId", questionId}, {"questionType", "debugging"},      {"isCorrect", isCorrect},
            {"question", question},     {"correctAnswers", correctAnswers}, {"studentAnswers", studentAnswers}};
}

}  // namespace TestAnswerEntry
