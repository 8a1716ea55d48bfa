/*
 * Shows the answers of a live question as buttons and reports presses by the place on the screen.
 * Choice buttons are kept from question to question: more are made when a longer one comes, and
 * spare ones are hidden. Showing a question changes neither colours nor locks, so the caller
 * resets those through the other methods.
 */
#include "live/session/AnswerButtons.h"

#include "course/questions/Question.h"
#include "course/words/LooksLikeCode.h"
#include "engine/elements/ScrollView.h"
#include "platform/Format.h"

namespace {

constexpr QColor neutralColor(255, 255, 255);
constexpr QColor pressedColor(255, 235, 4);
constexpr QColor rightColor(0, 255, 0);

/// The button adds a sign of its own to each colour, for those who cannot tell them apart.
void Mark(const Button& button, const QColor& color) {
    button.SetColor(color);
    // Both flags follow from the colour, so each marking also clears the one before. `MarkPressed`
    // reads `rightAnswer` back.
    button.Write("pressedAnswer", color == pressedColor);
    button.Write("rightAnswer", color == rightColor);
}

}  // namespace

void AnswerButtons::Awake() {
    // The signal names the button, not its label: after a swap `trueButton` reads "False" and
    // still sends true.
    trueButton.OnClick([this] { emit trueFalsePressed(true); });
    falseButton.OnClick([this] { emit trueFalsePressed(false); });
}

void AnswerButtons::HidePanels() const {
    multipleChoicePanel.Hide();
    trueOrFalsePanel.Hide();
}

void AnswerButtons::ShowChoices(const QStringList& texts) {
    // Starts at the number already made: with 4 buttons and 5 texts, only place 4 is added. The
    // captured index stays that button's place for good.
    for (int index = static_cast<int>(choiceButtons.size()); index < texts.size(); ++index) {
        const auto button = choiceButtonTemplate.Instantiate(multipleChoicePanel).As<Button>();
        Mark(button, neutralColor);
        button.OnClick([this, index] { emit choicePressed(index); });
        choiceButtons.push_back(button);
    }

    // One choice that looks like code sets the flag for all of them.
    const bool isCode = std::ranges::any_of(texts, LooksLikeCode);
    qsizetype longest = 0;
    for (qsizetype index = 0; const Button& button : choiceButtons) {
        const QString text = texts.value(index);
        longest = std::max(longest, text.size());
        button.SetText(text);
        button.Write("isCode", isCode);
        // The index moves on here, after its last use. With 3 texts and 5 buttons, places 3 and 4
        // get an empty text and are hidden.
        button.SetActive(index++ < texts.size());
    }
    multipleChoicePanel.Write("longestChoice", longest);
    multipleChoicePanel.Show();
    trueOrFalsePanel.Hide();
}

void AnswerButtons::ShowTrueFalse(bool swapped) const {
    trueButton.SetText(ToText(!swapped));
    falseButton.SetText(ToText(swapped));
    trueOrFalsePanel.Show();
    multipleChoicePanel.Hide();
}

void AnswerButtons::ResetChoiceButtonColors() const {
    for (const Button& button : choiceButtons) Mark(button, neutralColor);
}

void AnswerButtons::ResetTrueFalseButtonColors() const {
    for (const Button& button : {trueButton, falseButton}) Mark(button, neutralColor);
}

void AnswerButtons::SetChoicesInteractable(bool interactable) const {
    for (const Button& button : choiceButtons) button.SetInteractable(interactable);
}

void AnswerButtons::SetTrueFalseInteractable(bool interactable) const {
    for (const Button& button : {trueButton, falseButton}) button.SetInteractable(interactable);
}

void AnswerButtons::MarkPressed(const Button& button) {
    // The right answer's mark therefore stays, even if the press is marked after it.
    if (!button.Read("rightAnswer").toBool()) Mark(button, pressedColor);
}

void AnswerButtons::MarkRight(const Button& button) {
    Mark(button, rightColor);
    // The button is captured by value, since the routine goes on after this call has returned.
    StartRoutine([this, button]() -> Task<> {
        // The ranking comes up now and takes room from the question; a frame is drawn before that shows in the layout.
        co_await NextFrame();
        co_await NextFrame();
        ScrollIntoView(button);
    });
}
