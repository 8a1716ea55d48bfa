#include "shell/widgets/PullToRefresh.h"

#include "platform/Log.h"
#include "shell/services/AudioManager.h"
#include "shell/widgets/Spin.h"

void PullToRefresh::Start() {
    refreshIndicator.Hide();
    if (content) scrollRect.OnScrolled([this] { FollowPull(); });
}

void PullToRefresh::FollowPull() {
    if (isRefreshing) return;
    const double pull = std::max(0.0, -scrollRect.Position());
    if (variant.pullDegrees != 0) {
        refreshIndicator.SetActive(pull > 0);
        refreshIndicator.SetRotation(-variant.pullDegrees * std::min(1.0, pull / pullThreshold));
    }
    if (pull > pullThreshold) StartRoutine(DoRefresh());
}

Task<> PullToRefresh::DoRefresh() {
    isRefreshing = true;
    refreshIndicator.Show();
    Log::Info(variant.startedLog);
    if (variant.playsSound) AudioManager::Try(&AudioManager::PlayRefreshSFX);
    if (variant.spins) spinRoutine = StartRoutine(SpinRefreshIcon());
    emit OnRefresh();

    try {
        if (variant.reload) co_await variant.reload();
    } catch (const std::exception& failure) {
        Log::Error("Error during refresh: {0}", failure.what());
    }
    // Even a wait of 0 lasts a frame, so a pull that is held cannot refresh without pause.
    co_await Seconds(variant.holdSeconds);

    spinRoutine.Stop();
    refreshIndicator.SetRotation(0);
    refreshIndicator.Hide();
    isRefreshing = false;
    if (variant.finished) variant.finished();
    Log::Info(variant.finishedLog);
    FollowPull();
}

Task<> PullToRefresh::SpinRefreshIcon() {
    return Spin(GetEngine().Frames(), refreshIndicator, variant.spinDegreesPerSecond);
}
