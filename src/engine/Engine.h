#pragma once

#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <any>
#include <deque>
#include <map>
#include <typeindex>

#include "engine/SceneManager.h"
#include "engine/layout/LayoutQueue.h"
#include "engine/tasks/FrameLoop.h"

class Behaviour;
class ScaledCanvas;

/// The window with its one canvas, the scenes on it, and the life cycle of their behaviours.
class Engine : public QObject {
    Q_OBJECT

public:
    explicit Engine(FrameLoop& frames);
    ~Engine() override;

    /// The engine that `object`, or its nearest ancestor made from QML, lives in.
    [[nodiscard]] static Engine& Of(const QObject* object);

    [[nodiscard]] FrameLoop& Frames() const { return frames; }
    [[nodiscard]] SceneManager& Scenes() const { return *scenes; }
    [[nodiscard]] LayoutQueue& Layouts() { return layouts; }
    [[nodiscard]] QQmlEngine& Qml() const { return *qml; }
    [[nodiscard]] QQuickWindow& Window() const { return *window; }
    [[nodiscard]] ScaledCanvas& Canvas() const { return *canvas; }

    /// In device-independent pixels, not in canvas units.
    [[nodiscard]] QSize ScreenSize() const { return window->size(); }
    [[nodiscard]] double ScreenDpi() const;

    /// Hands a kind of behaviour what it needs; see `Wired`.
    template <class Needs>
    void Provide(Needs needs) {
        provided[typeid(Needs)].template emplace<Needs>(std::move(needs));
    }

    /// Destroys an element or a behaviour at the end of the frame.
    void Destroy(QObject* object);
    /// Shuts down the behaviours on and below `object`, then deletes it. Not for the object whose code is running.
    static void DestroyNow(QObject* object);

    /// Tells every behaviour that the app is about to end; only the first call does.
    void AnnounceQuit();

signals:
    void focusChanged(bool hasFocus);
    /// On a desktop the app is paused while its window is minimised or hidden.
    void pauseChanged(bool isPaused);
    void quitting();
    void screenSizeChanged();

private:
    friend class Behaviour;
    template <class Needs>
    friend class Wired;

    void WatchWindow();
    void StartLater(Behaviour* behaviour);
    void StartNewBehaviours();
    void EndFrame();

    FrameLoop& frames;
    std::map<std::type_index, std::any> provided;
    std::deque<QPointer<Behaviour>> unstarted;
    std::deque<QPointer<QObject>> doomed;
    LayoutQueue layouts;
    bool isPaused = false;
    bool hasQuit = false;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    ScaledCanvas* canvas;
    std::unique_ptr<SceneManager> scenes;
};
