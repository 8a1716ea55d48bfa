#include "shell/startup/SplashLoader.h"

#include "platform/Log.h"

namespace {

constexpr double toastSeconds = 1.5;

struct Decision {
    const char* toast;
    const char* scene;
};

Decision DecisionFor(bool isOnline, bool isSignedIn) {
    if (isOnline && isSignedIn) return {"✅ You are logged in. Welcome back!", SceneName::menu};
    if (isOnline) return {"🔐 No session found. Please log in.", SceneName::slides};
    if (isSignedIn) return {"📴 Offline mode: Using cached session.", SceneName::menu};
    return {"⚠️ Offline guest mode enabled.", SceneName::login};
}

}  // namespace

void SplashLoader::Start() {
    StartRoutine(StartUp());
    if (audioSource && !splashSFX.isEmpty()) audioSource->PlayOneShot(splashSFX);
}

Task<> SplashLoader::StartUp() {
    // The check looks at the disk and at Qt's plug-ins, which the first frame need not wait for.
    co_await NextFrame();
    co_await CheckServices();
    co_await FillLoadingBar();
    Decide();
    co_await Seconds(toastSeconds);
    Scenes().Load(nextSceneName);
}

Task<> SplashLoader::CheckServices() {
    Readiness readiness;
    try {
        readiness = co_await needs->auth.CheckReadiness();
    } catch (const std::exception& failure) {
        readiness.status = failure.what();
    }
    servicesReady = readiness.isReady;
    if (servicesReady) {
        Log::Info("✅ The services are ready.");
    } else {
        Log::Error("❌ The services are not ready: {0}", readiness.status);
    }
}

Task<> SplashLoader::FillLoadingBar() {
    for (float elapsed = 0; elapsed < fakeLoadingTime;) {
        elapsed += co_await NextFrame();
        loadingBar.SetValue(elapsed / fakeLoadingTime);
    }
}

void SplashLoader::Decide() {
    const bool isOnline = needs->network.IsReachable() && servicesReady;
    const Decision decision = DecisionFor(isOnline, needs->auth.CurrentUser().has_value());
    toastText.SetText(decision.toast);
    toastText.Show();
    nextSceneName = decision.scene;
}
