#pragma once

#include "platform/StoredSettings.h"

/// The copy of the student's coins and experience points that level play keeps in the stored settings. It belongs to
/// the student who is signed in, and goes with them.
namespace LocalBalances {

inline constexpr auto coinsKey = "player_coins";
inline constexpr auto xpKey = "player_xp";

inline void Drop(StoredSettings& settings) {
    settings.DeleteKey(coinsKey);
    settings.DeleteKey(xpKey);
    settings.Save();
}

}  // namespace LocalBalances
