/*
 * Starts the app and keeps it running until it has shut down in order. The options are read first,
 * then Run builds the devices and the App on its stack, opens the splash scene and enters the
 * event loop. Closing the last window and a quit signal share one path, which leaves the loop only
 * when App::Quit is done. A Failure that escapes Run is logged and becomes a failing exit code.
 */
#include <QGuiApplication>
#include <QIcon>

#include "app/App.h"
#include "platform/Log.h"
#include "platform/QuitSignals.h"
#include "platform/devices/Speaker.h"
#include "protocol/Failure.h"
#include "shell/navigation/SceneNames.h"

namespace {

/// Before there is a window system to talk to, so that `--help` works without a display.
Options ReadOptions(int& argc, char** argv) {
    // Qt allows one application object at a time. This one is gone on return, which leaves room
    // for the QGuiApplication in main.
    const QCoreApplication parsing(argc, argv);
    return Options::FromCommandLine(QCoreApplication::arguments());
}

int Run(const Options& options) {
    Clock clock;
    RandomSource random;
    Reachability network{QUrl(options.server)};
    Cameras cameras;
    GalleryDialog gallery;
    Vibrator vibrator;
    OnScreenKeyboard keyboard;
    // Locals are destroyed in reverse order, so the devices above outlive the app that uses them,
    // and the speaker below goes before the app whose mixer it was given.
    App app(options, {clock, random, network, cameras, gallery, vibrator, keyboard});
    QQuickWindow& window = app.GetEngine().Window();

    std::optional<Speaker> speaker;
    const auto afterFirstFrame = [&] {
        if (speaker) return;
        Log::Info("The first screen is up.");
        window.setIcon(QIcon(":/assets/pictures/logo.svg"));
        speaker.emplace(app.GetServices().mixer);
    };
    // The signal can come from the render thread. Queuing brings the call to the window's thread,
    // where icons and devices may be touched.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, afterFirstFrame,
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));

    const auto quit = [&] { app.Quit().WhenDone([](const Future<>&) { QCoreApplication::exit(); }); };
    // Otherwise Qt would end the event loop with the last window, before App::Quit has finished.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(qGuiApp, &QGuiApplication::lastWindowClosed, &window, quit);
    OnQuitSignal(&window, quit);

    app.Open(SceneName::splash);
    return QGuiApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setApplicationName("tavimo");
    QCoreApplication::setApplicationVersion(TAVIMO_VERSION);
    const Options options = ReadOptions(argc, argv);
    Log::SetVerbose(options.verbose);

    qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    const QGuiApplication application(argc, argv);
    try {
        return Run(options);
    } catch (const Failure& failure) {
        Log::Error(failure.what());
        return EXIT_FAILURE;
    }
}
