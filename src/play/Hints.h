#pragma once

#include "course/questions/QuestionBoard.h"
#include "play/Wallet.h"

/// Sells one hint for each attempt at a question.
class Hints : public Behaviour {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int hintCost MEMBER hintCost NOTIFY hintCostChanged)

public:
    REFERENCE(QuestionBoard, board)
    REFERENCE(Wallet, wallet)
    ELEMENT(Button, hintButton)
    ELEMENT(Label, instructionsTxt)

    Q_INVOKABLE void OnHintClicked();

    /// A new attempt begins.
    void Offer();
    /// There is no question to buy a hint for.
    void Withdraw() const { hintButton.SetInteractable(false); }

signals:
    void hintCostChanged();
    void tooFewCoins();

private:
    Task<> Buy();
    void ShowHintForCurrentQuestion() const;

    int hintCost = 10;
    bool hintUsedForCurrentQuestion = false;
    Routine purchase;
};
