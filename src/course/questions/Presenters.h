#pragma once

#include "course/questions/QuestionElements.h"
#include "course/words/DropSlot.h"

// One presenter for each way of answering. Each `Check...` gives no verdict while the answer is incomplete, and
// otherwise locks it until the presenter's `Reset...`.

/// Multiple choice, and true or false.
class OptionPresenter {
public:
    explicit OptionPresenter(QuestionElements& board) : board(board) {}

    void SetupChoices(const Question& question);
    [[nodiscard]] std::optional<Verdict> CheckAnswer(const Question& question);
    void ResetChoiceVisuals();
    void DisableOptions() const;

    /// A test does not take an option without text for an answer.
    [[nodiscard]] bool HasSelection() const { return selectedAnswer && !(board.isTest && selectedAnswer->isEmpty()); }
    /// In the order on the screen.
    [[nodiscard]] const Array& ShownChoices() const { return shownChoices; }

private:
    void OnSelectAnswer(const QString& choice, const Button& option);

    QuestionElements& board;
    Array shownChoices;
    std::vector<Button> currentOptions;
    std::optional<QString> selectedAnswer;
};

/// A row for each item, with a drop-down list of all the answers.
class MatchingPresenter {
public:
    explicit MatchingPresenter(QuestionElements& board) : board(board) {}

    void CreateRows(const Question& question);
    [[nodiscard]] std::optional<Verdict> CheckMatchingAnswers(const Question& question) const;
    void ResetMatchingVisuals() const;

private:
    QuestionElements& board;
    std::vector<Dropdown> matchingDropdowns;
};

/// A sentence of code with blanks, and a bank of words to drag into them.
class SentencePresenter {
public:
    explicit SentencePresenter(QuestionElements& board) : board(board) {}

    void CreateSentenceAndBank(const Question& question);
    [[nodiscard]] std::optional<Verdict> CheckDragDropAnswers();
    void ResetDragDropVisuals();

private:
    void BuildDynamicSentence(const Question& question);
    void CreateDraggableChoices(const QStringList& words) const;
    void EnsureDraggableWordResponsiveSize(const DraggableWord* draggable) const;

    QuestionElements& board;
    QList<QPointer<DropSlot>> dropSlots;
};

/// The least size of a level's word chip on a screen that many pixels wide.
[[nodiscard]] QSizeF MinimumChipSize(int screenWidth);
