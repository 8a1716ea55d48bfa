/*
 * Passes each change of the coins to a save function through the background queue, and takes the
 * balance that comes back as the new one. The wallet does no sums of its own; `playerCoins` goes
 * along for a save to fall back on.
 */
#include "play/Wallet.h"

#include "data/LevelData.h"
#include "platform/Format.h"

Task<> Wallet::Load() {
    SetCoins(co_await needs->background.RunInTurn(InitializePlayerStats, CurrentPlayer()));
}

Task<> Wallet::PayForHint(int cost) {
    SetCoins(co_await needs->background.RunInTurn(DeductCoinsForHint, CurrentPlayer(), cost, playerCoins));
}

Task<SavedWin> Wallet::Collect(Win win) {
    const SavedWin saved = co_await needs->background.RunInTurn(SaveWin, CurrentPlayer(), win, playerCoins);
    SetCoins(saved.playerCoins);
    co_return saved;
}

Task<bool> Wallet::CollectBonus(int bonusCoins) {
    const PaidBonus bonus =
        co_await needs->background.RunInTurn(PayLessonBonus, CurrentPlayer(), bonusCoins, playerCoins);
    // Set even when no bonus was paid, since the balance was read again anyway.
    SetCoins(bonus.playerCoins);
    co_return bonus.isPaid;
}

Player Wallet::CurrentPlayer() const {
    return {.store = AccountStore(needs->store),
            .settings = needs->settings,
            .clock = needs->clock,
            .fetch = CacheFirstFetch::ForLevelPlay(needs->network),
            .uid = needs->auth.CurrentUid(),
            .classId = LevelData::ClassesDocId,
            .adminId = LevelData::AdminId,
            .chapterId = LevelData::levelChapterId,
            .lessonId = LevelData::levelLessonId};
}

// Number and label change together here, so later changes must go through this method.
void Wallet::SetCoins(int coins) {
    playerCoins = coins;
    coinsText.SetText(ToText(coins));
}
