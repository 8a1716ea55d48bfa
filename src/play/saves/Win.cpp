/*
 * Stores a won level step by step: the rewards, the lesson's progress entry, the bonus if that
 * entry completes the lesson, and last the chapter's progress. The balance is read again after
 * each payment and handed on, so the result carries the latest one. `PayLessonBonus` also serves
 * callers that have no win to save.
 */
#include "play/saves/Win.h"

#include "data/ProgressRecords.h"
#include "platform/Log.h"
#include "play/saves/Ledger.h"
#include "play/saves/WinProgress.h"

namespace {

/// Levels are unlocked by the number of entries, so a replay adds none. True when the entry completes the lesson.
Task<bool> SaveLevelCompletion(Player player, Win win) {
    // In Qt a null string equals an empty one, so this finds any id that is empty.
    if (QStringList{player.classId, player.uid, player.chapterId, player.lessonId, win.levelId}.contains(QString())) {
        Log::Error(
            "[PlayLevelManager] Cannot save the level completion: classId='{0}', studentId='{1}', chapterId='{2}', "
            "lessonId='{3}', levelId='{4}'",
            player.classId, player.uid, player.chapterId, player.lessonId, win.levelId);
        co_return false;
    }
    try {
        const DocumentReference record = player.LessonProgress(player.lessonId);
        // Read before the write, because `CompletesLesson` needs the list without this win and
        // says no once the level is in it.
        const QStringList wonBefore = (co_await LessonProgressRecord::Read(record)).CompletedLevelIds();
        if (wonBefore.contains(win.levelId)) co_return false;

        Log::Info("[PlayLevelManager] Saving level completion to: {0}", record.Path());
        co_await record.Merge(LessonProgressRecord::FieldsForWin(win.levelId, win.livesLeft, player.clock.Now()));
        Log::Info("[PlayLevelManager] Added completed level to array: {0}, lives left: {1}", win.levelId,
                  win.livesLeft);
        // For levels A, B and C with A and C won before, winning B gives true; with only A won
        // before, it gives false.
        co_return CompletesLesson(win.levelId, win.lessonLevels, wonBefore);
    } catch (const Failure& failure) {
        Log::Error("[PlayLevelManager] Failed to save the level completion: {0}", failure.what());
        co_return false;
    }
}

}  // namespace

Task<SavedWin> SaveWin(Player player, Win win, int playerCoins) {
    // Three arguments select the function from the ledger, which adds XP and coins; the one above
    // takes two and adds the progress entry. The rewards do not depend on that entry, so a replay
    // earns them too.
    co_await SaveLevelCompletion(player, win.reward.xp, win.reward.coins);
    playerCoins = co_await UpdateLocalPlayerStats(player, playerCoins);
    SavedWin saved{.playerCoins = playerCoins, .completesLesson = co_await SaveLevelCompletion(player, win)};
    if (saved.completesLesson) {
        // Called directly, not queued: this save already has its turn, and a queued one would wait
        // for it to end.
        const PaidBonus bonus = co_await PayLessonBonus(player, win.bonusCoins, saved.playerCoins);
        saved.playerCoins = bonus.playerCoins;
        saved.isBonusPaid = bonus.isPaid;
    }
    co_await UpdateChapterProgress(player);
    co_return saved;
}

Task<PaidBonus> PayLessonBonus(Player player, int bonusCoins, int playerCoins) {
    Log::Info("[PlayLevelManager] Lesson completed! Awarding bonus coins: {0}", bonusCoins);
    const bool isPaid = co_await SaveLessonBonusCoins(player, bonusCoins);
    co_return PaidBonus{.playerCoins = co_await UpdateLocalPlayerStats(player, playerCoins), .isPaid = isPaid};
}
