#pragma once

#include "course/questions/PanelSizing.h"
#include "course/questions/Presenters.h"

/// Shows one question of any kind, takes the student's answer and judges it. It is all that a screen needs of this
/// folder, beside `Question::Parse`. The scene declares a `QuestionView` and hands its `board` to the controller:
///
///     board->Present(Question::Parse(record, PlayedAs::Level), [this] {
///         if (const auto verdict = board->Submit()) verdict->isCorrect ? ShowWinPanel() : LoseLife();
///     });
///
/// The board writes the log lines of clearing, presenting, sizing and judging. The instruction is the screen's to set.
class QuestionBoard : public QuestionElements {
    Q_OBJECT
    QML_ELEMENT
    /// Whether the question or the items, and whether the answers, are to be set in the code font.
    Q_PROPERTY(bool asksInCode MEMBER asksInCode NOTIFY presented)
    Q_PROPERTY(bool answersInCode MEMBER answersInCode NOTIFY presented)

public:
    /// Replaces what was shown by `question`, newly shuffled, with a button that reads "Submit" and runs `onSubmit`.
    /// Returns that button; unset when its template or its parent is missing.
    Button Present(const Question& question, std::function<void()> onSubmit);
    /// Judges the answer and locks it. None, and no change, when it is incomplete or was submitted already.
    [[nodiscard]] std::optional<Verdict> Submit();
    /// Opens the question again, unanswered and in the same order.
    void ResetAttempt();

    /// Shows that kind's panel and hides the other two; all three for none.
    void ShowPanelOf(std::optional<QuestionKind> kind) const;
    /// Removes the options, the rows, the sentence and the bank. The button stays, but there is nothing to submit.
    void ClearAllChoices();
    void DestroySubmitButton();
    Q_INVOKABLE void RecalculateAllPanelHeights();

    /// The question on the board.
    [[nodiscard]] const std::optional<Question>& Shown() const { return shown; }
    [[nodiscard]] const OptionPresenter& Options() const { return options; }

signals:
    void presented();

private:
    void LoadMultipleChoice(const Question& question);
    void LoadMatching(const Question& question);
    void LoadDragDrop(const Question& question);
    void SetupSubmitButton(const Element& parent, const QString& parentName);

    OptionPresenter options{*this};
    MatchingPresenter matching{*this};
    SentencePresenter sentence{*this};
    PanelSizing sizing{*this};

    std::optional<Question> shown;
    Button activeSubmitButton;
    bool asksInCode = false;
    bool answersInCode = false;
};
