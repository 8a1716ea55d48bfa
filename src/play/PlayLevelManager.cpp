/*
 * Drives the level screen as a chain of coroutines. `Start` listens for answers and opens the
 * screen, which loads the balance, then the lesson, then the current level. A right answer leads
 * to the win panel and a wrong one costs a life, until none is left and the lose panel comes up.
 * The panels' buttons call back into this class to go on, try again or leave. `levels` knows the
 * current level and `lives` what is left, so a win must be saved before either moves on.
 */
#include "play/PlayLevelManager.h"

#include "data/LevelData.h"
#include "play/ValidateUIReferences.h"
#include "shell/navigation/SceneNames.h"
#include "shell/services/AudioManager.h"

void PlayLevelManager::Start() {
    Log::Info("[PlayLevelManager] Starting level manager...");
    AudioManager::Try(&AudioManager::PlayLevelBGM);
    ValidateUIReferences(*levels->board);
    // Connected before `Open` begins, so the first question already has its listener. The `void`
    // cast gives both branches of the conditional one type, as `LoseLife` returns nothing.
    connect(levels, &LevelLoop::answered, this,
            [this](bool isCorrect) { isCorrect ? void(StartRoutine(ShowWinPanel())) : LoseLife(); });
    StartRoutine(Open());
}

Task<> PlayLevelManager::Open() {
    hints->Withdraw();
    loadingNotice.Show();
    // Awaited first, so that the loaded balance is in place by the time hints are offered or a win
    // is saved.
    co_await wallet->Load();
    lives->SetupLivesUI();
    if (!co_await levels->Open()) co_return ShowUnavailable();
    co_await LoadCurrentLevelRoutine();
}

Task<> PlayLevelManager::LoadCurrentLevelRoutine() {
    if (levels->IsPastTheEnd()) {
        Log::Info("[PlayLevelManager] All levels completed - showing congratulations!");
        loadingNotice.Hide();
        // No win led here, so nothing has settled the bonus yet: the empty value makes the panel
        // ask the wallet.
        co_return co_await ShowCongratsPanel(std::nullopt);
    }
    lives->SetupLivesUI();
    hints->Withdraw();
    loadingNotice.Show();
    // Running out of levels by skipping them completes nothing, and so earns no congratulations.
    if (!co_await levels->LoadCurrentLevel()) co_return ShowUnavailable();
    loadingNotice.Hide();
    // Reached only after a successful load; when loading fails, the hints stay withdrawn.
    hints->Offer();
}

void PlayLevelManager::ShowUnavailable() const {
    loadingNotice.Hide();
    levels->questionTypesPanel.Hide();
    unavailableNotice.Show();
}

void PlayLevelManager::NextLevel() {
    Log::Info("[PlayLevelManager] Moving to next level");
    panels->HideAll();
    // Must come before the routine, which loads whichever level is current and checks for the end
    // of the lesson.
    levels->Advance();
    StartRoutine(LoadCurrentLevelRoutine());
}

void PlayLevelManager::RetryLevel() {
    Log::Info("[PlayLevelManager] Retrying current level");
    panels->HideAll();
    lives->SetupLivesUI();
    ResetQuestionState();
    levels->LoadCurrentQuestion();
}

void PlayLevelManager::LoseLife() {
    // An answer that arrives after the last life is gone is ignored. With 1 life left, a wrong
    // answer brings it to 0 and shows the lose panel; a further one stops here, so the panel is
    // not shown twice.
    if (lives->Left() <= 0) return;
    lives->LoseOne();
    if (lives->Left() == 0) {
        Log::Info("[PlayLevelManager] No lives remaining - level failed");
        ShowLosePanel();
    } else {
        Log::Info("[PlayLevelManager] Lives remaining, preparing for retry...");
        ResetQuestionState();
    }
}

void PlayLevelManager::ResetQuestionState() const {
    hints->Offer();
    levels->board->ResetAttempt();
}

void PlayLevelManager::ShowLosePanel() {
    Log::Info("[PlayLevelManager] Level failed! Showing lose panel");
    AudioManager::Try(&AudioManager::PlayLosePanelSFX);
    panels->ShowLose([this] { RetryLevel(); }, [this] { GoHome(); });
}

Task<> PlayLevelManager::ShowWinPanel() {
    Log::Info("[PlayLevelManager] Level completed successfully! Showing win panel");
    // Worked out once, so the panel shows exactly what is saved below.
    const Reward reward = RewardFor(lives->Left(), lives->maxLives);
    panels->ShowWin(reward, levels->HasNextLevel());
    Log::Info(
        "[PlayLevelManager] Level completed with {0}/{1} lives remaining. Life factor: {2}, Reward multiplier: {3}",
        lives->Left(), lives->maxLives, QString::number(reward.lifeFactor, 'f', 2),
        QString::number(reward.multiplier, 'f', 2));
    Log::Info("[PlayLevelManager] Rewarding {0} XP and {1} coins based on performance", reward.xp, reward.coins);

    // While this is awaited the panel's buttons have no action, so the player cannot move to
    // another level from it before the save is done.
    const SavedWin saved = co_await wallet->Collect({.levelId = levels->CurrentLevelId(),
                                                     .lessonLevels = levels->LevelIds(),
                                                     .livesLeft = lives->Left(),
                                                     .reward = reward,
                                                     .bonusCoins = lessonBonusCoins});

    // Completing the lesson takes precedence over a next level. If levels 1, 2, 4 and 5 of five
    // were won before, winning 3 leads to the congratulations, not to 4.
    const bool goesOn = levels->HasNextLevel() && !saved.completesLesson;
    AudioManager::Try(goesOn ? &AudioManager::PlayWinPanelSFX : &AudioManager::PlayCongratsPanelSFX);
    // Stays empty when the last level is won but the lesson is not completed, for instance on a
    // replay; `ArmWin` then hides the button and leaves only the way home.
    ResultPanels::Action next;
    if (goesOn) next = [this] { NextLevel(); };
    if (saved.completesLesson) next = [this, saved] { StartRoutine(ShowCongratsPanel(saved.isBonusPaid)); };
    panels->ArmWin(next, [this] { GoHome(); });
}

Task<> PlayLevelManager::ShowCongratsPanel(std::optional<bool> isBonusPaid) {
    Log::Info("[PlayLevelManager] All levels completed! Showing congratulations panel");
    levels->questionTypesPanel.Hide();
    panels->ShowCongrats();
    // False also counts as settled: only an empty value asks for payment, so a win's own bonus
    // attempt is not repeated.
    if (!isBonusPaid) isBonusPaid = co_await wallet->CollectBonus(lessonBonusCoins);
    if (*isBonusPaid) panels->ShowBonus(lessonBonusCoins);
    panels->ArmCongrats([this] { GoHome(); });
}

void PlayLevelManager::GoHome() {
    Log::Info("[PlayLevelManager] Navigating to home (TopicsScene)");
    Leave();
}

void PlayLevelManager::BackToLessons() {
    Log::Info("[PlayLevelManager] Navigating back to levels list");
    StoredSettings& settings = needs->settings;
    // An empty title or id is not written, so a value stored earlier stays. Unlike `GoHome`, this
    // leaves the flag behind, saved before the scene changes.
    if (!LevelData::levelLessonTitle.isEmpty()) settings.SetString(BackToLevels::titleKey, LevelData::levelLessonTitle);
    if (!LevelData::AdminId.isEmpty()) settings.SetString(BackToLevels::adminKey, LevelData::AdminId);
    settings.SetInt(BackToLevels::flagKey, 1);
    settings.Save();
    Leave();
}

void PlayLevelManager::Leave() const {
    AudioManager::Try(&AudioManager::ResumePreviousBGM);
    Scenes().Load(SceneName::topics);
}
