#pragma once

#include <QRandomGenerator>

#include "engine/Behaviour.h"
#include "engine/elements/ScrollView.h"
#include "live/quiz/AnswerWrites.h"
#include "live/session/AnswerButtons.h"
#include "live/session/QuestionCountdown.h"

/// One question from its opening to its close: the student's own order of choices, one answer, and the right one.
class QuestionRound : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& db;
        BackgroundWork& background;
        Clock& clock;
    };

    ELEMENT(Label, questionText)
    ELEMENT(ScrollView, questionView)
    REFERENCE(AnswerButtons, buttons)
    REFERENCE(QuestionCountdown, countdown)

    /// Says whose answers these are, and takes them from now on.
    void Begin(const QString& uid, const QString& displayName);

    /// Shows the session's current question and counts down, unless that is the one that was started last.
    void StartQuestion(const GameSession& session);
    /// Ends the answering, and shows the right choice of the question that was started last, if any.
    void ShowQuestionResults();

    [[nodiscard]] bool HasSubmittedAnswer() const { return hasSubmittedAnswer; }
    [[nodiscard]] bool HasTimeLeft() const { return countdown->TimeRemaining() > 0; }

private:
    /// The same question opened a second time is another round.
    struct Identity {
        int questionIndex = 0;
        Timestamp startedAt;

        bool operator==(const Identity&) const = default;
    };

    void ShowCurrentQuestion();
    void ResetAnswerState();
    void ShowMultipleChoiceQuestion();
    void ShowTrueFalseQuestion();
    [[nodiscard]] QRandomGenerator StudentsGenerator() const;
    void ShuffleChoicesForStudent();
    void ShuffleTrueFalseForStudent();
    void OnTimeUp() const;
    void LockAllButtons() const;

    Task<> SubmitAnswer(int displayChoiceIndex);
    Task<> SubmitTrueFalseAnswer(bool selectedTrue);
    [[nodiscard]] Answer AnswerFor(int selectedChoice, const QString& choiceText) const;
    /// Whether it was stored. `highlight` runs then, unless the next question has come meanwhile.
    Task<bool> Submit(Answer answer, std::function<void()> highlight);

    Wired<Needs> needs{this};
    QString currentUserId;
    QString currentUserDisplayName;

    // What an answer needs of the session is kept from the question's start: by the press it may have moved on.
    QString sessionId;
    float timeLimit = 0;
    Identity identity;
    std::optional<Live::Question> currentQuestion;

    QStringList shuffledChoices;
    /// For each button, the index of its choice in the stored order.
    QList<int> choiceIndexMapping;
    bool isTrueFalseSwapped = false;
    bool hasSubmittedAnswer = false;
};
