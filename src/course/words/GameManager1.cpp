/*
 * Finds the blanks once the screen is built, then judges them on demand: a blank without a word
 * leaves the screen as it is, and a full set shows one of two panels until a reset.
 */
#include "course/words/GameManager1.h"

#include "engine/ScaledCanvas.h"
#include "platform/Log.h"

void GameManager1::Start() {
    // By then a `SentenceBuilder` has made its blanks, whichever of the two started first.
    StartRoutine([this]() -> Task<> {
        co_await EndOfFrame();
        CollectDropSlots();
    });
}

void GameManager1::CollectDropSlots() {
    const QList<DropSlot*> found = Element(&GetEngine().Canvas()).GetInChildren<DropSlot>();
    dropSlots = {found.begin(), found.end()};
}

void GameManager1::CheckAnswers() {
    // A blank that was destroyed leaves a null pointer here, which must go before the checks below
    // call through it.
    dropSlots.removeAll(nullptr);
    if (dropSlots.isEmpty()) return Log::Warning("⚠️ No DropSlots found!");
    if (!std::ranges::all_of(dropSlots, &DropSlot::IsFilled)) return;
    ShowOutcome(std::ranges::all_of(dropSlots, &DropSlot::IsFilledCorrectly));
}

void GameManager1::ShowOutcome(bool won) const {
    feedbackText.SetText(won ? "✅ Correct! You win!" : "❌ Some answers are wrong. Try again!");
    winPanel.SetActive(won);
    losePanel.SetActive(!won);
    tryAgainButton.Show();
    Log::Info(won ? "✅ Win" : "❌ Lose");
}

void GameManager1::OnTryAgainButton() {
    Log::Info("🔄 Try Again pressed!");
    ResetRound();
}

void GameManager1::ResetRound() {
    dropSlots.removeAll(nullptr);
    // The words leave at the end of the frame, so they are still in place while the rest of this
    // runs.
    for (const DropSlot* slot : std::as_const(dropSlots)) slot->Empty();
    feedbackText.SetText({});
    winPanel.Hide();
    losePanel.Hide();
    tryAgainButton.Hide();
    CollectDropSlots();
}
