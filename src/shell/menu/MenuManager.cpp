/*
 * Runs the main menu, whose buttons trigger an animation and then, after a delay, load a scene or
 * show a panel. Play first records the current time, online if it can and otherwise in the
 * device's cache. Meanwhile a poll watches for the network to return and then sends the cached
 * time. Play stops that poll before it writes, since both use the same cache.
 */
#include "shell/menu/MenuManager.h"

#include "platform/Log.h"
#include "shell/navigation/SceneNames.h"
#include "shell/services/AudioManager.h"

namespace {

constexpr double pollSeconds = 5;

}  // namespace

void MenuManager::Start() {
    HideSettingsPanel();
    // Starting offline counts as having been offline, so the first poll that finds a network
    // already syncs.
    wasOffline = !needs->network.IsReachable();
    reconnectPoll = StartRoutine(CheckConnectivityPeriodically());
}

void MenuManager::LoadGameScene() {
    buttonAnimatorPlay.SetTrigger("Clicked");
    AudioManager::Try(&AudioManager::PlayButtonClick);
    // Held in a member because the indicator must outlast this function, which returns while the
    // routine is still running.
    dots.emplace(LoadingScope::Look::Dots);
    for (const Button& button : {playButton, aboutButton, settingsButton}) button.SetInteractable(false);
    // A sync that began during Play would write its older time over this one.
    reconnectPoll.Stop();
    StartRoutine(UpdateLastActiveAndLoad());
}

void MenuManager::LoadAboutScene() {
    buttonAnimatorAbout.SetTrigger("Clicked");
    StartRoutine(LoadSceneAfterDelay(SceneName::about, animationDelay));
}

void MenuManager::LoadSettingScene() {
    buttonAnimatorSettings.SetTrigger("Clicked");
    StartRoutine(ShowPanelAfterDelay(settingsPanel));
}

void MenuManager::LoadCreditsScene() {
    buttonAnimatorSettings.SetTrigger("Clicked");
    StartRoutine(ShowPanelAfterDelay(creditsPanel));
}

void MenuManager::HideSettingsPanel() {
    settingsPanel.Hide();
    creditsPanel.Hide();
}

Task<> MenuManager::UpdateLastActiveAndLoad() {
    // Taken before any waiting, so that a slow update still records the moment of Play.
    const QDateTime now = needs->clock.Now();
    if (!needs->network.IsReachable()) {
        Log::Info("📱 Offline: Caching lastActiveDate locally");
        LastActiveDateCache::Write(needs->settings, now);
    } else if (co_await TryUpdateLastActiveDate(Timestamp::FromDateTime(now))) {
        Log::Info("✅ LastActiveDate updated successfully");
        // A cached time is older than the one just written.
        LastActiveDateCache::Drop(needs->settings);
    } else {
        Log::Warning("⚠️ Online update failed, caching lastActiveDate");
        LastActiveDateCache::Write(needs->settings, now);
    }
    // Reached after success, failure and offline alike: recording the time may delay the game but
    // does not block it.
    co_await LoadSceneAfterDelay(SceneName::game, animationDelay);
}

Task<> MenuManager::SyncCachedLastActiveDate() {
    const std::optional<Timestamp> cached = LastActiveDateCache::Read(needs->settings);
    if (!cached) co_return;
    Log::Info("📤 Syncing cached lastActiveDate: {0}", cached->ToIso());
    // The cached time is dropped only after the update succeeds, so a failure leaves it for a
    // later sync.
    if (co_await TryUpdateLastActiveDate(*cached)) {
        LastActiveDateCache::Drop(needs->settings);
        Log::Info("✅ Cached lastActiveDate synced successfully");
    } else {
        Log::Warning("⚠️ Failed to sync cached lastActiveDate");
    }
}

Task<> MenuManager::CheckConnectivityPeriodically() {
    for (;;) {
        co_await Seconds(pollSeconds);
        const bool isOnline = needs->network.IsReachable();
        // Syncs only on the change from offline to online, not at every poll that finds a network.
        if (isOnline && wasOffline) {
            Log::Info("📶 Internet connection restored, syncing cached data...");
            co_await SyncCachedLastActiveDate();
        }
        wasOffline = !isOnline;
    }
}

// Turns a thrown Failure into false, so callers can fall back to the cache. When no student is
// found, nothing is written and the result is still true.
Task<bool> MenuManager::TryUpdateLastActiveDate(Timestamp timestamp) {
    try {
        co_await UpdateLastActiveDate(needs->store, needs->auth, timestamp);
        co_return true;
    } catch (const Failure&) {
        co_return false;
    }
}

Task<> MenuManager::LoadSceneAfterDelay(QString sceneName, float delay) {
    co_await Seconds(delay);
    Scenes().Load(sceneName);
}

Task<> MenuManager::ShowPanelAfterDelay(Panel panel) {
    co_await Seconds(animationDelay);
    // Both panels are hidden first, so that settings and credits don't show together.
    HideSettingsPanel();
    panel.Show();
}
