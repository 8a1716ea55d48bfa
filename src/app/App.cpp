#include "app/App.h"

#include <QScreen>

#include "app/Wiring.h"
#include "engine/ScaledCanvas.h"

namespace {

constexpr QSizeF canvasSize(720, 1280);
constexpr QSize windowSize(450, 800);
constexpr QSize smallestWindow(270, 400);
constexpr double quitPatienceSeconds = 2;

}  // namespace

App::App(Options options, Device device) : services{std::move(options), device} {
    Wire(engine, services);
    engine.Canvas().SetScaler({.referenceResolution = canvasSize});
    engine.Scenes().AddPersistent(QUrl("qrc:/Tavimo/Shell/AudioService.qml"));
    engine.Scenes().AddPersistent(QUrl("qrc:/Tavimo/Shell/LoadingOverlay.qml"));
}

void App::Open(const QString& scene) {
    QQuickWindow& window = engine.Window();
    window.setTitle("Tavimo");
    window.setColor(Qt::black);
    window.setMinimumSize(smallestWindow);
    window.resize(windowSize.scaled(windowSize.boundedTo(window.screen()->availableSize() * 0.9), Qt::KeepAspectRatio));
    window.contentItem()->setSize(window.size());
    if (!scene.isEmpty()) engine.Scenes().Load(scene);
    // The first picture on the screen is the scene's, not an empty window.
    services.frames.RunFrame();
    window.show();
}

Future<> App::Quit() {
    engine.AnnounceQuit();
    services.settings.Save();
    return scope.Spawn(FinishSaves());
}

Task<> App::FinishSaves() {
    const double deadline = services.device.clock.Elapsed() + quitPatienceSeconds;
    while ((services.client.IsBusy() || !services.background.IsIdle()) && services.device.clock.Elapsed() < deadline) {
        co_await services.frames.NextFrame();
    }
}
