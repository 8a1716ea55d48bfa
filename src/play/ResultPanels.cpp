/*
 * Fills the result panels and switches between them. The win and congratulations panels come up in
 * two steps: shown with their buttons disabled while a save runs, then armed with actions once its
 * outcome is known. The lose panel has nothing to wait for and is armed at once.
 */
#include "play/ResultPanels.h"

#include "platform/Format.h"

namespace {

void Bind(const Button& button, const ResultPanels::Action& action) {
    button.OnClick(action);
    button.SetInteractable(action != nullptr);
}

}  // namespace

void ResultPanels::ShowWin(const Reward& reward, bool hasNextLevel) const {
    winXPText.SetText(Format("+{0} XP", reward.xp));
    winCoinsText.SetText(Format("+{0} Coins", reward.coins));
    Bind(winNextLevelButton, {});
    Bind(winHomeButton, {});
    winNextLevelButton.SetActive(hasNextLevel);
    ShowOnly(winPanel);
}

void ResultPanels::ArmWin(const Action& next, const Action& home) const {
    Bind(winNextLevelButton, next);
    Bind(winHomeButton, home);
    // Decides afresh what `ShowWin` assumed: a last level that completes the lesson has its button
    // hidden at first and shown here.
    winNextLevelButton.SetActive(next != nullptr);
}

void ResultPanels::ShowLose(const Action& tryAgain, const Action& home) const {
    Bind(loseTryAgainButton, tryAgain);
    Bind(loseHomeButton, home);
    ShowOnly(losePanel);
}

void ResultPanels::ShowCongrats() const {
    bonusCoinsText.SetText({});
    Bind(congratsHomeButton, {});
    ShowOnly(congratsPanel);
}

void ResultPanels::ShowBonus(int bonusCoins) const {
    bonusCoinsText.SetText(Format("+{0} Bonus Coins!", bonusCoins));
}

void ResultPanels::ArmCongrats(const Action& home) const {
    Bind(congratsHomeButton, home);
}

void ResultPanels::ShowOnly(const Panel& shown) const {
    // The braces copy the panels, so they are compared by item, not by address. The empty panel
    // from `HideAll` matches none that is set.
    for (const Panel& panel : {winPanel, losePanel, congratsPanel}) panel.SetActive(panel.Item() == shown.Item());
}
