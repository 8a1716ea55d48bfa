#include "shell/services/MainThreadDispatcher.h"

#include <QGuiApplication>
#include <deque>
#include <mutex>

#include "engine/ScaledCanvas.h"
#include "platform/Log.h"

namespace {

using Actions = std::deque<std::function<void()>>;

std::mutex queueLock;
Actions queue;

Actions TakeBatch() {
    const std::scoped_lock held(queueLock);
    return std::exchange(queue, {});
}

/// False when an action failed, and those behind it were put back for the next frame.
bool Drain() {
    for (Actions batch = TakeBatch(); !batch.empty(); batch = TakeBatch()) {
        for (; !batch.empty(); batch.pop_front()) {
            try {
                batch.front()();
            } catch (const std::exception& failure) {
                Log::Error("A queued action failed: {0}", failure.what());
                const std::scoped_lock held(queueLock);
                queue.insert(queue.begin(), std::next(batch.begin()), batch.end());
                return false;
            }
        }
    }
    return true;
}

Element FindCanvas() {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* canvas = window->findChild<ScaledCanvas*>()) return canvas;
    }
    qFatal("The main-thread queue needs a running engine");
}

}  // namespace

MainThreadDispatcher& MainThreadDispatcher::Instance() {
    // One that a scene holds has made itself known in `Awake`, as this one will.
    if (!instance) FindCanvas().Add<MainThreadDispatcher>()->setObjectName("MainThreadDispatcher");
    return *instance;
}

void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    {
        const std::scoped_lock held(queueLock);
        queue.push_back(std::move(action));
    }
    QMetaObject::invokeMethod(this, &MainThreadDispatcher::ScheduleDrain);
}

void MainThreadDispatcher::Enqueue(const Behaviour* owner, std::function<void()> action) {
    Enqueue([owner = QPointer(owner), action = std::move(action)] {
        if (owner) action();
    });
}

void MainThreadDispatcher::Awake() {
    if (instance) return GetEngine().Destroy(this);
    instance = this;
    SurviveSceneLoads();
    ScheduleDrain();
}

void MainThreadDispatcher::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void MainThreadDispatcher::ScheduleDrain() {
    if (!draining.IsRunning()) draining = StartRoutine(DrainEachFrame());
}

Task<> MainThreadDispatcher::DrainEachFrame() {
    do {
        co_await NextFrame();
    } while (!Drain());
}
