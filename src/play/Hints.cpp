/*
 * Sells a hint for the current question and appends it to the instruction. A click starts Buy,
 * which waits for the wallet to take the coins before it shows the hint and switches the button
 * off; Offer puts a hint on sale again.
 */
#include "play/Hints.h"

#include "shell/services/AudioManager.h"

void Hints::OnHintClicked() {
    Log::Info("[PlayLevelManager] Hint button clicked. Current coins: {0}, Hint cost: {1}", wallet->PlayerCoins(),
              hintCost);
    AudioManager::Try(&AudioManager::HintClickSFX);
    // A payment still under way counts as used, so a quick second click does not pay twice.
    if (hintUsedForCurrentQuestion || purchase.IsRunning()) {
        Log::Info("[PlayLevelManager] Hint already used for this question!");
    } else if (wallet->PlayerCoins() < hintCost) {
        Log::Info("[PlayLevelManager] Not enough coins for a hint! Need {0}, have {1}", hintCost,
                  wallet->PlayerCoins());
        emit tooFewCoins();
    } else {
        purchase = StartRoutine(Buy());
    }
}

void Hints::Offer() {
    hintUsedForCurrentQuestion = false;
    hintButton.SetInteractable(true);
}

Task<> Hints::Buy() {
    // If the payment throws, nothing below runs and the hint stays on sale.
    co_await wallet->PayForHint(hintCost);
    hintUsedForCurrentQuestion = true;
    Log::Info("[PlayLevelManager] Hint revealed! (-{0} coins). Remaining coins: {1}", hintCost, wallet->PlayerCoins());
    ShowHintForCurrentQuestion();
    hintButton.SetInteractable(false);
}

void Hints::ShowHintForCurrentQuestion() const {
    if (!board->Shown()) return;
    const QString hint = '\n' + HintFor(board->Shown()->kind);
    instructionsTxt.SetText(instructionsTxt.Text() + hint);
    // The instruction may have been scrolled out of sight.
    board->questionScroll.ScrollTo(0);
    Log::Info("[PlayLevelManager] Hint displayed: {0}", hint);
}
