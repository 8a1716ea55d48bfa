#pragma once

#include "play/saves/Player.h"

// The student's coins and experience points. The student record holds the balances; the stored settings follow it,
// and stand in for it when it cannot be had. None of these fails: each logs what went wrong and falls back.
//
// Each reads the record and then writes a total, so they must run one at a time: see `BackgroundWork::RunInTurn`.
// Those that give a number give the coin balance that the screen is to work with from then on.

/// The balance of a player who has none yet.
inline constexpr int startingCoins = 100;

Task<int> InitializePlayerStats(Player player);
/// The balance stops at 0. `playerCoins` is the base only when the record is not to be had.
Task<int> DeductCoinsForHint(Player player, int coinsToDeduct, int playerCoins);
Task<> SaveLevelCompletion(Player player, int xpGained, int coinsGained);
/// The record notes each lesson whose bonus it holds, and a lesson pays it once: false when this one was paid already,
/// or cannot be paid for want of the record or of the lesson's ids. True also when the write fails: the bonus is then
/// paid into the balance on the device alone, as it is for a player without a record, and the panel says so.
Task<bool> SaveLessonBonusCoins(Player player, int bonusCoins);
/// Reads the balance again after a write; it stays `playerCoins` without the record.
Task<int> UpdateLocalPlayerStats(Player player, int playerCoins);
