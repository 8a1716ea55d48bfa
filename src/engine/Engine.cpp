/*
 * Drives the life of scenes and behaviours by the signals of the frame loop. A frame begins with
 * the requested scene changes and the waiting `Start` calls; after its update, behaviours made
 * meanwhile are started and the layouts flushed; at its end, doomed objects are deleted and the
 * layouts flushed again. Both queues hold guarded pointers, so an object that is deleted while it
 * waits is passed over.
 */
#include "engine/Engine.h"

#include <QQmlContext>
#include <QScreen>

#include "engine/Behaviour.h"
#include "engine/ScaledCanvas.h"
#include "engine/elements/ScrollView.h"
#include "engine/input/InputBarrier.h"

namespace {

void CollectBehaviours(QObject* object, QList<QPointer<Behaviour>>& found) {
    if (auto* behaviour = qobject_cast<Behaviour*>(object)) found.append(behaviour);
    for (QObject* child : object->children()) CollectBehaviours(child, found);
    // A delegate stands in its view without being owned by it.
    if (const auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            if (!child->parent()) CollectBehaviours(child, found);
        }
    }
}

}  // namespace

Engine::Engine(FrameLoop& frames)
    : frames(frames),
      qml(std::make_unique<QQmlEngine>(this)),
      window(std::make_unique<QQuickWindow>()),
      canvas(new ScaledCanvas(window->contentItem())) {
    qml->addImportPath("qrc:/");
    // The canvas is made in C++ and so has no QML context of its own; with this one, `Of` can find
    // the engine from it.
    QQmlEngine::setContextForObject(canvas, qml->rootContext());
    scenes = std::make_unique<SceneManager>(*this);
    layouts.RunBeforeDrawing(canvas);

    connect(&layouts, &LayoutQueue::marked, &frames, &FrameLoop::RequestFrame);
    connect(&frames, &FrameLoop::frameStarted, this, [this] {
        scenes->ApplyRequests();
        StartNewBehaviours();
    });
    connect(&frames, &FrameLoop::frameUpdated, this, [this] {
        StartNewBehaviours();
        layouts.Flush();
    });
    connect(&frames, &FrameLoop::frameEnded, this, &Engine::EndFrame);
    WatchWindow();
}

Engine::~Engine() {
    // Tearing down can still change the focus, and these handlers must not run on an engine that
    // is being destroyed.
    window->disconnect(this);
    // Done here, while every member still exists, because an `OnDestroy` may use the engine and
    // its scenes.
    DestroyNow(canvas);
}

Engine& Engine::Of(const QObject* object) {
    for (; object; object = object->parent()) {
        if (auto* engine = qobject_cast<const Engine*>(object)) return const_cast<Engine&>(*engine);
        // The constructor makes the QML engine with this engine as its parent, which is what the
        // cast relies on.
        if (const QQmlEngine* qml = qmlEngine(object)) return *static_cast<Engine*>(qml->parent());
    }
    qFatal("The object stands in no engine");
}

double Engine::ScreenDpi() const {
    return window->screen()->physicalDotsPerInch();
}

void Engine::Destroy(QObject* object) {
    doomed.emplace_back(object);
    frames.RequestFrame();
}

void Engine::DestroyNow(QObject* object) {
    if (!object) return;
    QList<QPointer<Behaviour>> behaviours;
    CollectBehaviours(object, behaviours);
    // All are shut down before anything is deleted, so that each `OnDestroy` still finds its
    // elements. One of them may delete a behaviour further down the list, whose pointer is then
    // null.
    for (Behaviour* behaviour : behaviours) {
        if (behaviour) behaviour->ShutDown();
    }
    delete object;
}

void Engine::AnnounceQuit() {
    if (!std::exchange(hasQuit, true)) emit quitting();
}

void Engine::WatchWindow() {
    connect(window.get(), &QWindow::widthChanged, this, &Engine::screenSizeChanged);
    connect(window.get(), &QWindow::heightChanged, this, &Engine::screenSizeChanged);
    connect(window.get(), &QWindow::activeChanged, this, [this] { emit focusChanged(window->isActive()); });
    connect(window.get(), &QWindow::visibilityChanged, this, [this](QWindow::Visibility visibility) {
        const bool paused = visibility == QWindow::Hidden || visibility == QWindow::Minimized;
        // Going from minimised to hidden changes nothing here, so the signal goes out only when
        // the paused state flips.
        if (std::exchange(isPaused, paused) != paused) emit pauseChanged(paused);
    });
    connect(window.get(), &QQuickWindow::activeFocusItemChanged, this, [this] {
        QQuickItem* focused = window->activeFocusItem();
        if (focused && focused->activeFocusOnTab()) ScrollIntoView(focused);
    });
    InputBarrier::GuardKeysOf(*window);
}

void Engine::StartLater(Behaviour* behaviour) {
    unstarted.emplace_back(behaviour);
    frames.RequestFrame();
}

void Engine::StartNewBehaviours() {
    // The queue is looked at anew in each round, so a behaviour made inside a `Start` is started
    // in the same pass.
    for (; !unstarted.empty(); unstarted.pop_front()) {
        Behaviour* behaviour = unstarted.front();
        if (behaviour && !behaviour->isShutDown) behaviour->Start();
    }
}

void Engine::EndFrame() {
    for (; !doomed.empty(); doomed.pop_front()) DestroyNow(doomed.front());
    layouts.Flush();
}
