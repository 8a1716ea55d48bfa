#pragma once

#include "course/questions/Question.h"
#include "course/topics/TestOverview.h"

/// One run of a test: its questions, the place in them, and the score so far.
struct TestSession {
    TestKind currentTestType = TestKind::Pretest;
    QStringList currentTestQuestions;  ///< The question ids, in the order of play.
    QDateTime testStartedAt;
    int currentQuestionIndex = 0;
    int score = 0;
    int totalScore = 0;  ///< What the questions that were shown are worth.
    Array answeredQuestions;

    /// "pretest" or "posttest", as results are stored.
    [[nodiscard]] QString TestType() const { return currentTestType == TestKind::Pretest ? "pretest" : "posttest"; }
    [[nodiscard]] int Count() const { return static_cast<int>(currentTestQuestions.size()); }
    [[nodiscard]] QString QuestionId() const { return currentTestQuestions.value(currentQuestionIndex); }
    [[nodiscard]] bool IsOnLastQuestion() const { return currentQuestionIndex >= Count() - 1; }
    /// "2/5"
    [[nodiscard]] QString Position() const;

    /// Scores the answer to the current question, and keeps its entry for the history.
    void Record(const Question& question, const Verdict& verdict, const Array& shownChoices);
    /// The same for an option that was submitted with the screen's own button, whose entry has another form.
    void RecordFallback(const Question& question, const Verdict& verdict, const Array& shownChoices);
};
