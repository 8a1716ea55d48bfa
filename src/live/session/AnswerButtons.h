#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"

/// The buttons of the two kinds of live question. It knows them by their places, and nothing of what is right.
class AnswerButtons : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The choice buttons are made under it, as many as the longest question so far has needed.
    ELEMENT(Panel, multipleChoicePanel)
    TEMPLATE(choiceButtonTemplate)
    ELEMENT(Panel, trueOrFalsePanel)
    ELEMENT(Button, trueButton)
    ELEMENT(Button, falseButton)

    void HidePanels() const;
    /// These two show their panel in place of the other one.
    void ShowChoices(const QStringList& texts);
    void ShowTrueFalse(bool swapped) const;

    void ResetChoiceButtonColors() const;
    void ResetTrueFalseButtonColors() const;
    void LockAnswerButtons() const { SetChoicesInteractable(false); }
    void UnlockAnswerButtons() const { SetChoicesInteractable(true); }
    void LockTrueFalseButtons() const { SetTrueFalseInteractable(false); }
    void UnlockTrueFalseButtons() const { SetTrueFalseInteractable(true); }

    /// These two leave a button that shows the right answer as it is.
    void HighlightSelectedChoice(int displayChoiceIndex) const { MarkPressed(choiceButtons.at(displayChoiceIndex)); }
    void HighlightTrueFalseChoice(bool selectedTrue) const { MarkPressed(selectedTrue ? trueButton : falseButton); }
    void ShowRightChoice(int displayChoiceIndex) { MarkRight(choiceButtons.at(displayChoiceIndex)); }
    void ShowRightTrueFalse(bool isTrueButton) { MarkRight(isTrueButton ? trueButton : falseButton); }

signals:
    void choicePressed(int displayChoiceIndex);
    void trueFalsePressed(bool selectedTrue);

private:
    void Awake() override;
    void SetChoicesInteractable(bool interactable) const;
    void SetTrueFalseInteractable(bool interactable) const;
    static void MarkPressed(const Button& button);
    void MarkRight(const Button& button);

    std::vector<Button> choiceButtons;
};
