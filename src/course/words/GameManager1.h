#pragma once

#include "course/words/DropSlot.h"
#include "engine/elements/Controls.h"

/// Checks all blanks of its screen, and shows a win or a lose panel.
class GameManager1 : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    ELEMENT(Panel, winPanel)
    ELEMENT(Panel, losePanel)
    ELEMENT(Label, feedbackText)
    ELEMENT(Button, tryAgainButton)

    Q_INVOKABLE void CheckAnswers();
    Q_INVOKABLE void OnTryAgainButton();
    Q_INVOKABLE void ResetRound();

private:
    void Start() override;
    void CollectDropSlots();
    void ShowOutcome(bool won) const;

    QList<QPointer<DropSlot>> dropSlots;
};
