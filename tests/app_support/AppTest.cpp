// The fixture's life cycle and clock.

#include "app_support/AppTest.h"

#include <QAnimationDriver>
#include <QFileInfo>
#include <QGuiApplication>

#include "data/LevelData.h"
#include "data/SceneData.h"
#include "platform/Format.h"

namespace {

constexpr QSize phone(360, 640);
constexpr int framesPerSecond = 60;

// Debug and info messages are only printed; a warning or worse fails the running test, apart from
// the two texts let through here.
void FailOnWarning(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message) {
    if (type == QtDebugMsg || type == QtInfoMsg) {
        std::puts(qUtf8Printable(message));
    } else if (!message.startsWith("This plugin does not support") &&
               // Said of each font that Qt tries for Devanagari and other scripts that need shaping, before it takes
               // one that has the script; the text is drawn all the same, which the screens' review checks.
               !message.trimmed().startsWith("OpenType support missing for")) {
        ADD_FAILURE() << "Qt warns: " << message;
    }
}

}  // namespace

/// QML's animations, scroll views included, are stepped too.
class AppTest::SteppedAnimations : public QAnimationDriver {
public:
    SteppedAnimations() { install(); }
    // Animation time comes from counted frames, not from a real clock, so a test's animations run
    // alike on a slow machine.
    qint64 elapsed() const override { return qRound64(seconds * 1000); }

    void Step() {
        seconds += FrameLoop::frameSeconds;
        if (isRunning()) advance();
    }

private:
    void start() override {
        // Qt measures elapsed() from the start of the driver, so each start counts from zero.
        seconds = 0;
        QAnimationDriver::start();
    }

    double seconds = 0;
};

AppTest::AppTest() {
    using namespace std::chrono_literals;
    qInstallMessageHandler(FailOnWarning);
    options.dataFolder = folder.filePath("app");
    options.server = "http://127.0.0.1:1";
    // Short retry delays, as reconnecting takes real time in a test.
    options.store = {.heartbeatInterval = 20s, .firstRetryDelay = 10ms, .longestRetryDelay = 40ms};
}

AppTest::~AppTest() {
    qInstallMessageHandler(nullptr);
}

void AppTest::TearDown() {
    // The picture needs the app, so it is taken before the reset. A slash in a test's name, as
    // parameterised tests have, would be read as a folder.
    if (app && HasFailure()) {
        Screenshot(
            Format("failed-{0}", testing::UnitTest::GetInstance()->current_test_info()->name()).replace(u'/', u'-'));
    }
    app.reset();
}

void AppTest::Launch() {
    // The old app must end before the new one is built, since both use one data folder. The
    // statics cleared next would otherwise carry one run's state into the next.
    app.reset();
    SceneData::Clear();
    LevelData::Clear();
    // Assignment alone would build and install the new driver before the old one is destroyed.
    animations.reset();
    animations = std::make_unique<SteppedAnimations>();
    app = std::make_unique<App>(options, device);
    QObject::connect(&GetServices().mixer, &AudioMixer::started,
                     [this](const QUrl& clip) { sounds << QFileInfo(clip.path()).baseName(); });
    app->Open({});
    GetEngine().Window().requestActivate();
    std::ignore = ProcessEventsUntil([this] { return GetEngine().Window().isActive(); });
    Resize(phone);
}

void AppTest::LaunchInRealTime() {
    // Static, since the app outlives this call and needs the clock as long as it runs.
    static Clock realClock;
    app.reset();
    animations.reset();
    app = std::make_unique<App>(options, Device{realClock, device.random, device.network, device.cameras,
                                                device.gallery, device.vibrator, device.keyboard});
    app->Open({});
}

void AppTest::Open(const QString& scene) {
    if (!app) Launch();
    GetEngine().Scenes().Load(scene);
    Settle();
}

void AppTest::OpenQml(const QString& body) {
    static int count = 0;
    const QString scene = Format("Inline{0}", ++count);
    QFile file(folder.filePath(scene + ".qml"));
    file.open(QIODevice::WriteOnly);
    file.write("import QtQuick; import QtQuick.Layouts; ");
    for (const QString& module : QDir(":/Tavimo").entryList())
        file.write(Format("import Tavimo.{0}; ", module).toUtf8());
    // The line break keeps a line comment at the end of the body from swallowing the closing
    // brace.
    file.write(Format("Item { {0} \n}", body).toUtf8());
    file.close();
    if (!app) Launch();
    GetEngine().Scenes().Register(scene, QUrl::fromLocalFile(file.fileName()));
    Open(scene);
    if (CurrentScene() != scene) throw std::logic_error("The scene did not load");
}

QString AppTest::CurrentScene() const {
    // With no scene loaded this asks for index -1, for which value() gives an empty string.
    const QStringList scenes = GetEngine().Scenes().LoadedScenes();
    return scenes.value(scenes.size() - 1);
}

void AppTest::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        QCoreApplication::processEvents();
        // Answers are awaited in real time before the stepped clock moves, so a slow server does
        // not use up the app's own timeouts. With awaitsAnswers off, time goes on without them.
        const auto isAnswered = [this] {
            return !(awaitsAnswers && app->IsBusy()) && !GetEngine().Scenes().IsCompiling();
        };
        if (!ProcessEventsUntil(isAnswered)) throw std::logic_error("The app got no answer");
        device.clock.Advance(FrameLoop::frameSeconds);
        GetServices().frames.RunFrame();
        animations->Step();
        Draw();
    }
}

void AppTest::Wait(double seconds) {
    // Rounds up to whole frames: 0.01 s makes 0.6 and so one frame.
    Step(qCeil(seconds * framesPerSecond));
}

void AppTest::WaitUntil(const std::function<bool()>& condition, const QString& what) {
    // The app's own waits are over within the stepped time. After that only the outside can still help, such as a
    // listener's update or a reconnection, and that takes real time.
    for (int frame = 0; frame < 15 * framesPerSecond; ++frame) {
        if (condition()) return;
        Step();
    }
    const auto afterAStep = [&] {
        Step();
        return condition();
    };
    if (!ProcessEventsUntil(afterAStep, std::chrono::seconds(20))) {
        throw std::logic_error("Waited in vain for " + what.toStdString());
    }
}

void AppTest::WaitForScene(const QString& scene) {
    WaitUntil([&] { return CurrentScene() == scene; }, scene);
    Settle();
}

void AppTest::WaitUntilShown(const Target& target) {
    const auto* name = std::get_if<QString>(&target);
    WaitUntil([&] { return IsShown(target); }, name ? *name : "the element");
    Settle();
}

void AppTest::Settle() {
    // At most 60 frames, so an animation that never ends does not hang the test; the caller gets
    // no sign of it.
    for (int frame = 0; frame < framesPerSecond; ++frame) {
        Step();
        if (!GetServices().frames.IsFrameRequested() && !(awaitsAnswers && app->IsBusy())) return;
    }
}

void AppTest::Draw() const {
    // Sent directly, the request draws the window now instead of whenever Qt would schedule it.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(&GetEngine().Window(), &request);
    // processEvents() leaves objects marked with deleteLater() alone when no event loop runs, so
    // they are deleted here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppTest::FinishAnimations() {
    for (int frame = 0; frame < framesPerSecond; ++frame) {
        // Moves the animations alone: neither the device's clock nor the frame loop is advanced
        // here.
        QCoreApplication::processEvents();
        animations->Step();
    }
}

void AppTest::Resize(QSize pixels) {
    QQuickWindow& window = GetEngine().Window();
    window.resize(pixels);
    std::ignore = ProcessEventsUntil([&] { return window.contentItem()->size() == pixels; });
    Draw();
}
