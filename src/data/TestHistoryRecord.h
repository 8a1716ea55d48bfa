#pragma once

#include "store/References.h"

/// A finished test, as it is saved. The teacher releases it to the student's profile later.
struct TestHistoryRecord {
    std::optional<QString> chapterLabel;
    QString testType;   ///< "pretest" or "posttest"
    QString chapterId;  ///< The global chapter id.
    QString chapterTitle;
    int score = 0;
    int totalScore = 0;
    QDateTime startedAt;
    QDateTime completedAt;
    Array questions;  ///< One `TestAnswerEntry` for each answered question, in answer order.

    /// "pre_20260131_160000_000": the time of completion at UTC+8.
    [[nodiscard]] QString Id() const;
    [[nodiscard]] Fields ToFields() const;

    /// A student's results of one kind of test in one chapter.
    [[nodiscard]] static StoreQuery ResultsOf(const DocumentReference& student, const QString& globalChapterId,
                                              const QString& testType);
};

/// The elements of a test history record's `questions`, one form for each kind of question.
namespace TestAnswerEntry {

/// Multiple choice, and true or false.
struct Choice {
    QString questionId;
    QString questionType;
    QString question;
    QString studentAnswer;
    QString correctAnswer;
    bool isCorrect = false;

    /// With the options in the order shown.
    [[nodiscard]] Fields ToFields(const QStringList& shownChoices) const;
    /// The form of the test screen's fallback path, with the choices as stored values.
    [[nodiscard]] Fields ToFallbackFields(const Array& choices) const;
};

struct Matching {
    QString questionId;
    QStringList questions;
    QStringList correctAnswers;
    QStringList studentAnswers;
    int correctCount = 0;
    bool isCorrect = false;

    [[nodiscard]] Fields ToFields() const;
};

struct Debugging {
    QString questionId;
    QString question;
    QStringList correctAnswers;
    QStringList studentAnswers;  ///< "" for an empty blank.
    bool isCorrect = false;

    [[nodiscard]] Fields ToFields() const;
};

}  // namespace TestAnswerEntry
