#include "play/saves/Ledger.h"

#include "data/LocalBalances.h"
#include "platform/Log.h"

namespace {

using LocalBalances::coinsKey;
using LocalBalances::xpKey;

/// A balance never grows beyond what can be read back.
int Sum(int balance, int gain) {
    return static_cast<int>(std::min<qint64>(qint64{balance} + gain, std::numeric_limits<int>::max()));
}

int Less(int balance, int cost) {
    return balance > cost ? balance - cost : 0;
}

Task<std::optional<DocumentSnapshot>> ReadRecord(const Player& player) {
    return player.fetch.GetDocumentCacheFirst(player.Student());
}

/// None when the server cannot be asked.
Task<std::optional<DocumentSnapshot>> ReadServerRecord(const Player& player) {
    try {
        co_return co_await player.Student().Get(Source::Server);
    } catch (const Failure&) {
        co_return std::nullopt;
    }
}

Future<> WriteRecord(const Player& player, Fields fields) {
    fields.insert("lastUpdated", player.clock.Now());
    return player.Student().Merge(fields);
}

/// The record as this device now knows it: the server's answer to the write when it had one, else the cached copy with
/// the queued writes applied. None when the cache cannot say.
Task<std::optional<DocumentSnapshot>> RecordAfterWrite(const Player& player) {
    try {
        co_return co_await player.Student().Get(Source::Cache);
    } catch (const Failure&) {
        co_return std::nullopt;
    }
}

/// A balance after a write of ours, or `expected` when the record cannot be read.
int BalanceAfterWrite(const std::optional<DocumentSnapshot>& record, const char* field, int expected) {
    return record && record->Exists() ? record->Int(field) : expected;
}

/// The stored settings hold the balances of whoever is signed in. Once the player has signed out they are somebody
/// else's, or nobody's, and the save leaves them alone.
bool MayKeepBalances(const Player& player) {
    if (player.store.IsSignedIn()) return true;
    Log::Info("[PlayLevelManager] {0} has signed out: the balances on this device are not theirs any more", player.uid);
    return false;
}

int KeepCoins(const Player& player, int coins) {
    if (!MayKeepBalances(player)) return coins;
    player.settings.SetInt(coinsKey, coins);
    player.settings.Save();
    return coins;
}

void KeepBalances(const Player& player, int xp, int coins) {
    if (!MayKeepBalances(player)) return;
    player.settings.SetInt(xpKey, xp);
    player.settings.SetInt(coinsKey, coins);
    player.settings.Save();
}

void AddCoinsLocally(const Player& player, int coins) {
    KeepCoins(player, Sum(player.settings.GetInt(coinsKey), coins));
}

void AddRewardsLocally(const Player& player, int xpGained, int coinsGained) {
    if (!MayKeepBalances(player)) return;
    StoredSettings& settings = player.settings;
    settings.SetInt(xpKey, Sum(settings.GetInt(xpKey), xpGained));
    settings.SetInt(coinsKey, Sum(settings.GetInt(coinsKey), coinsGained));
    if (!settings.Save()) {
        return Log::Error("[PlayLevelManager] Error saving level completion rewards: the settings cannot be written");
    }
    Log::Info("[PlayLevelManager] Saved rewards locally: XP={0}, Coins={1}", settings.GetInt(xpKey),
              settings.GetInt(coinsKey));
}

/// The lessons whose bonus the record holds, each as {chapterId, lessonId}: the admin chapter id and the global lesson
/// id, which together name a lesson's progress record.
constexpr auto bonusesField = "lessonBonuses";

Value LessonOf(const Player& player) {
    return Fields{{"chapterId", player.chapterId}, {"lessonId", player.lessonId}};
}

Task<> AddRewardsToRecord(Player player, int xpGained, int coinsGained) {
    const auto record = co_await ReadRecord(player);
    // Without an answer a write could replace balances that are merely out of reach.
    if (!record) co_return;

    const int xp = record->Int("xp");
    const int coins = record->Int("coins");
    // The gains, not the totals, so that what another device stored in the meantime stays.
    Fields fields{{"xp", Value::Increment(xpGained)}, {"coins", Value::Increment(coinsGained)}};
    if (!record->Exists()) fields.insert("createdAt", player.clock.Now());
    co_await WriteRecord(player, fields);
    const auto after = co_await RecordAfterWrite(player);
    const int newXp = BalanceAfterWrite(after, "xp", Sum(xp, xpGained));
    const int newCoins = BalanceAfterWrite(after, "coins", Sum(coins, coinsGained));
    KeepBalances(player, newXp, newCoins);

    if (record->Exists()) {
        Log::Info("[PlayLevelManager] Updated student {6} in class {7}. XP: {0} + {1} = {2}, Coins: {3} + {4} = {5}",
                  xp, xpGained, newXp, coins, coinsGained, newCoins, player.uid, player.classId);
    } else {
        Log::Info(
            "[PlayLevelManager] Created new student doc for {0} in class {1} with initial rewards: XP={2}, Coins={3}",
            player.uid, player.classId, newXp, newCoins);
    }
}

}  // namespace

Task<int> InitializePlayerStats(Player player) {
    const int localCoins = player.settings.GetInt(coinsKey, startingCoins);
    if (player.uid.isEmpty() || player.classId.isEmpty()) {
        Log::Info(player.uid.isEmpty() ? "[PlayLevelManager] Not authenticated, using local storage: Coins={0}"
                                       : "[PlayLevelManager] No classId available, using local storage: Coins={0}",
                  localCoins);
        co_return localCoins;
    }
    try {
        const auto record = co_await ReadRecord(player);
        if (!record || !record->Exists()) {
            KeepBalances(player, 0, startingCoins);
            Log::Info("[PlayLevelManager] Initialized new player with default stats: Coins={0}", startingCoins);
            co_return startingCoins;
        }
        const int coins = record->Int("coins");
        const int xp = record->Int("xp");
        KeepBalances(player, xp, coins);
        Log::Info("[PlayLevelManager] Loaded player stats from database: Coins={0}, XP={1}", coins, xp);
        co_return coins;
    } catch (const Failure& failure) {
        Log::Error("[PlayLevelManager] Failed to initialize player stats: {0}", failure.what());
        co_return localCoins;
    }
}

Task<int> DeductCoinsForHint(Player player, int coinsToDeduct, int playerCoins) {
    if (player.uid.isEmpty()) {
        Log::Info("[PlayLevelManager] Deducted coins locally (not authenticated)");
    } else if (!player.classId.isEmpty()) {
        try {
            if (const auto record = co_await ReadRecord(player); record && record->Exists()) {
                // Read first: a balance that cannot be read is left as it is.
                const int expected = Less(record->Int("coins"), coinsToDeduct);
                co_await WriteRecord(player, {{"coins", Value::Increment(-qint64{coinsToDeduct})}});
                const int balance = BalanceAfterWrite(co_await RecordAfterWrite(player), "coins", expected);
                Log::Info("[PlayLevelManager] Deducted {0} coins for hint. New balance: {1}", coinsToDeduct, balance);
                co_return KeepCoins(player, balance);
            }
        } catch (const Failure& failure) {
            Log::Error("[PlayLevelManager] Failed to deduct coins for hint: {0}", failure.what());
        }
    }
    co_return KeepCoins(player, Less(playerCoins, coinsToDeduct));
}

Task<> SaveLevelCompletion(Player player, int xpGained, int coinsGained) {
    AddRewardsLocally(player, xpGained, coinsGained);
    if (player.uid.isEmpty()) {
        co_return Log::Info("[PlayLevelManager] No authenticated user - saved rewards locally only.");
    }
    if (player.classId.isEmpty()) {
        co_return Log::Error("[PlayLevelManager] The class id is empty: cannot write the rewards to the store.");
    }
    try {
        co_await AddRewardsToRecord(player, xpGained, coinsGained);
    } catch (const Failure& failure) {
        Log::Warning("[PlayLevelManager] Failed to update the student's rewards: {0}", failure.what());
    }
}

Task<bool> SaveLessonBonusCoins(Player player, int bonusCoins) {
    if (player.uid.isEmpty()) Log::Info("[PlayLevelManager] Saved lesson bonus coins locally (not authenticated)");
    if (player.uid.isEmpty() || player.classId.isEmpty()) {
        AddCoinsLocally(player, bonusCoins);
        co_return true;
    }
    if (player.chapterId.isEmpty() || player.lessonId.isEmpty()) {
        Log::Error("[PlayLevelManager] Cannot pay the lesson bonus: chapterId='{0}', lessonId='{1}'", player.chapterId,
                   player.lessonId);
        co_return false;
    }
    try {
        // Only the server's copy tells whether another device has paid it.
        std::optional<DocumentSnapshot> record = co_await ReadServerRecord(player);
        const bool isKnown = record.has_value();
        if (!isKnown) record = co_await ReadRecord(player);
        if (!record || !record->Exists()) {
            Log::Warning("[PlayLevelManager] Student document not found for lesson bonus coins");
            co_return false;
        }
        if (record->List(bonusesField).contains(LessonOf(player))) {
            Log::Info("[PlayLevelManager] The bonus of lesson {0} in chapter {1} was paid already", player.lessonId,
                      player.chapterId);
            co_return false;
        }
        const int coins = record->Int("coins");
        // One write, which the server applies only if the note is new: the coins are never paid twice, nor stored
        // without the note.
        co_await player.Student().UpdateOnce({{"coins", Value::Increment(bonusCoins)},
                                              {bonusesField, Value::ArrayUnion({LessonOf(player)})},
                                              {"lastUpdated", player.clock.Now()}},
                                             bonusesField);
        const int total =
            KeepCoins(player, BalanceAfterWrite(co_await RecordAfterWrite(player), "coins", Sum(coins, bonusCoins)));
        if (!isKnown) {
            Log::Info("[PlayLevelManager] Queued the bonus of lesson {0}: the server pays it unless it was paid",
                      player.lessonId);
            co_return false;
        }
        Log::Info("[PlayLevelManager] Saved lesson bonus coins to database. Coins: {0} + {1} = {2}", coins, bonusCoins,
                  total);
    } catch (const Failure& failure) {
        Log::Error("[PlayLevelManager] Failed to save lesson bonus coins: {0}", failure.what());
        AddCoinsLocally(player, bonusCoins);
    }
    co_return true;
}

Task<int> UpdateLocalPlayerStats(Player player, int playerCoins) {
    if (player.uid.isEmpty()) co_return player.settings.GetInt(coinsKey);
    if (player.classId.isEmpty()) co_return playerCoins;
    try {
        const auto record = co_await ReadRecord(player);
        if (!record || !record->Exists()) co_return playerCoins;
        const int coins = record->Int("coins");
        Log::Info("[PlayLevelManager] Updated local playerCoins from database: {0}", coins);
        co_return coins;
    } catch (const Failure& failure) {
        Log::Warning("[PlayLevelManager] Failed to update local player stats: {0}", failure.what());
        co_return player.settings.GetInt(coinsKey);
    }
}
