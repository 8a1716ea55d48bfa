#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQmlParserStatus>
#include <QQuickItem>

#include "engine/Engine.h"
#include "engine/SceneSettings.h"
#include "engine/tasks/TaskScope.h"

/// Code attached to an element: a screen's controller, a widget, a layout group. In QML it is declared as a child of
/// its element. It lives as long as that element, and its routines end with it.
class Behaviour : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS

public:
    /// The element that this is attached to.
    [[nodiscard]] QQuickItem* Item() const { return qobject_cast<QQuickItem*>(parent()); }
    [[nodiscard]] Engine& GetEngine() const { return *engine; }

    /// Takes a `Task<>` or a coroutine lambda.
    template <class Work>
    Routine StartRoutine(Work work) {
        return isShutDown ? Routine() : routines.Start(std::move(work));
    }
    void StopAllRoutines() { routines.StopAll(); }

    [[nodiscard]] Future<float> NextFrame() const { return engine->Frames().NextFrame(); }
    [[nodiscard]] Future<> EndOfFrame() const { return engine->Frames().EndOfFrame(); }
    [[nodiscard]] Future<> Seconds(double seconds) const { return engine->Frames().Seconds(seconds); }
    [[nodiscard]] SceneManager& Scenes() const { return engine->Scenes(); }

    void classBegin() override {}
    void componentComplete() override;

protected:
    /// When it is made, with its settings in place. Others in the scene may not be awake yet.
    virtual void Awake() {}
    /// In its first frame, before that is drawn: the screen opens.
    virtual void Start() {}
    /// Before it is destroyed, after its routines were stopped. Its elements are still there.
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    /// Saves begun here get a short time to finish.
    virtual void OnApplicationQuit() {}

    /// Takes this behaviour, though not its element, out of its scene for the rest of the run.
    void SurviveSceneLoads();

private:
    friend class Engine;
    void ShutDown();

    Engine* engine = nullptr;
    bool isShutDown = false;
    TaskScope routines;
};

/// What a behaviour needs from the app, which hands it over with `Engine::Provide`:
///
///     struct Needs { AuthService& auth; };
///     Wired<Needs> needs{this};   // needs->auth, from `Awake` on
template <class Needs>
class Wired {
public:
    explicit Wired(const Behaviour* owner) : owner(owner) {}

    const Needs& operator*() const {
        const auto* needs = std::any_cast<Needs>(&owner->GetEngine().provided[typeid(Needs)]);
        if (!needs) qFatal("The app provides nothing for %s", owner->metaObject()->className());
        return *needs;
    }
    const Needs* operator->() const { return &**this; }

private:
    const Behaviour* owner;
};
