#pragma once

#include <functional>

#include "engine/Behaviour.h"

/// Hosts the process-wide queue of actions that the main thread runs once per frame, in order.
class MainThreadDispatcher : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    /// Makes the host when there is none. Main thread only.
    static MainThreadDispatcher& Instance();

    /// From any thread; returns at once.
    void Enqueue(std::function<void()> action);

    /// For a screen's own work: the action is dropped when `owner` is gone by then.
    void Enqueue(const Behaviour* owner, std::function<void()> action);

private:
    void Awake() override;
    void OnDestroy() override;
    void ScheduleDrain();
    Task<> DrainEachFrame();

    static inline MainThreadDispatcher* instance = nullptr;
    Routine draining;
};
