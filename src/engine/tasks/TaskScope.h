#pragma once

#include <concepts>
#include <memory>
#include <vector>

#include "engine/tasks/Task.h"

/// A handle to a started task. Dropping the handle does not stop the task.
class Routine {
public:
    Routine() = default;

    [[nodiscard]] bool IsRunning() const;
    /// Unwinds the task where it waits. A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    friend class TaskScope;
    explicit Routine(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}

    std::weak_ptr<RoutineState> state;
};

/// Owns running tasks, and stops those that are left when it ends. As a member it goes last, so that it ends first.
class TaskScope {
public:
    TaskScope() = default;
    TaskScope(const TaskScope&) = delete;
    TaskScope& operator=(const TaskScope&) = delete;
    ~TaskScope() { StopAll(); }

    /// Runs `task` up to its first wait. A failure that it does not catch is logged as an error.
    Routine Start(Task<> task);

    /// The same for a coroutine lambda, whose captures are kept alive for as long as it runs.
    template <std::invocable Lambda>
    Routine Start(Lambda lambda) {
        return Start([](Lambda kept) -> Task<> { co_await kept(); }(std::move(lambda)));
    }

    /// Starts `task` and hands its result or failure to a future, which stays open if the task is stopped.
    template <class T>
    Future<T> Spawn(Task<T> task) {
        Promise<T> promise;
        Start(Deliver(std::move(task), promise));
        return promise.GetFuture();
    }

    void StopAll();
    [[nodiscard]] bool IsIdle() const;

private:
    template <class T>
    static Task<> Deliver(Task<T> task, Promise<T> promise) {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                promise.Resolve();
            } else {
                promise.Resolve(co_await task);
            }
        } catch (...) {
            promise.Reject(std::current_exception());
        }
    }

    std::vector<std::shared_ptr<RoutineState>> routines;
};
