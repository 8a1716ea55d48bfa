/*
 * Shows a question's choices as buttons, remembers the one picked and judges it. At most one
 * choice is selected at a time. Judging does not lock the buttons; that is left to
 * `DisableOptions`.
 */
#include "course/questions/Presenters.h"
#include "course/questions/Shuffles.h"

namespace {

constexpr QColor chosenInLevel(255, 235, 4);
constexpr QColor chosenInTest(252, 194, 76);

}  // namespace

void OptionPresenter::SetupChoices(const Question& question) {
    board.multipleQuestionTxt.SetText(question.text);
    shownChoices = question.choices;
    // In a level only multiple choice is shuffled, and other kinds keep their given order; a test
    // shuffles them all. `shownChoices` keeps the order that the player sees.
    if (board.isTest || question.kind == QuestionKind::MultipleChoice) {
        ShuffleList(shownChoices, board.Random().NewGenerator());
        board.Trace("Shuffled choices: {0}", TextForms(shownChoices).join(", "));
    }

    currentOptions.clear();
    for (const QString& choice : TextForms(shownChoices)) {
        const auto option = board.optionTemplate.Instantiate(board.optionsParent).As<Button>();
        if (!option) {
            Log::Error("Cannot create options: optionTemplate or optionsParent is not assigned");
            break;
        }
        option.SetText(choice);
        // Both are captured by value, because they end with this pass of the loop while the click
        // comes later.
        option.OnClick([this, choice, option] { OnSelectAnswer(choice, option); });
        currentOptions.push_back(option);
    }
    ResetChoiceVisuals();
}

void OptionPresenter::OnSelectAnswer(const QString& choice, const Button& option) {
    // Once the answer is submitted, clicks no longer change the selection or its colour.
    if (board.answerSubmitted) return;
    // The reset clears the selected answer along with the colours, so it must come before the new
    // one is stored.
    ResetChoiceVisuals();
    selectedAnswer = choice;
    board.Trace("Player selected: {0}", choice);
    option.SetColor(board.isTest ? chosenInTest : chosenInLevel);
}

std::optional<Verdict> OptionPresenter::CheckAnswer(const Question& question) {
    if (!HasSelection()) {
        board.isTest ? Log::Info("No answer selected!") : board.Trace("No answer selected!");
        return std::nullopt;
    }
    board.Trace("Checking answer: '{0}' vs '{1}'", *selectedAnswer, question.answers.value(0));
    const Verdict verdict = JudgeOption(question, *selectedAnswer);
    board.Trace(verdict.isCorrect ? "Correct answer! Level completed!" : "Wrong answer!");
    return verdict;
}

void OptionPresenter::ResetChoiceVisuals() {
    selectedAnswer.reset();
    for (const Button& option : currentOptions) option.SetColor(Qt::white);
}

void OptionPresenter::DisableOptions() const {
    for (const Button& option : currentOptions) option.SetInteractable(false);
}
