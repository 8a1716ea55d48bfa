/*
 * Runs chains of coroutines and ends them by destroying their frames. A scope owns each routine's
 * state, while wakers and handles refer to it weakly, so a late wake finds nothing to resume. The
 * first step and every wake go through `RoutineState::Resume`.
 */
#include "engine/tasks/TaskScope.h"

#include <algorithm>

#include "platform/Log.h"

/// One chain of tasks that await each other. Every step of the chain runs inside `Resume`.
class RoutineState : public std::enable_shared_from_this<RoutineState> {
public:
    // Set only while a step runs. `Waker` reads it unchecked, so tasks can await futures only
    // inside a routine.
    static inline thread_local RoutineState* current = nullptr;

    explicit RoutineState(Task<> task) : root(LogFailure(std::move(task))) {}

    [[nodiscard]] bool IsRunning() const { return !stopped; }

    void Begin() { Resume(root->frame); }

    void Resume(std::coroutine_handle<> frame) {
        if (stopped) return;
        // The step may make the scope drop this state, which must last until the step returns.
        const auto keepAlive = shared_from_this();
        // A step can resolve a promise that wakes another routine, so steps nest and the outer one
        // is restored afterwards.
        RoutineState* outer = std::exchange(current, this);
        executing = true;
        frame.resume();
        executing = false;
        current = outer;
        // A stop asked for during the step has only set the flag; the frame can be destroyed now
        // that it is suspended.
        if (stopped || root->frame.done()) Stop();
    }

    void Stop() {
        // Unwinding runs destructors, which may ask for this very stop again.
        stopped = true;
        if (executing || !root) return;
        // The task is moved out so that `root` is already empty when the frame's destructors run,
        // at the end of this function.
        const Task<> unwound = std::move(*root);
        root.reset();
    }

private:
    static Task<> LogFailure(Task<> task) {
        try {
            co_await task;
        } catch (const std::exception& failure) {
            Log::Error("Unhandled failure in a routine: {0}", failure.what());
        }
    }

    std::optional<Task<>> root;
    bool executing = false;
    bool stopped = false;
};

Waker::Waker(std::coroutine_handle<> frame) : routine(RoutineState::current->weak_from_this()), frame(frame) {}

void Waker::Wake() const {
    if (const auto state = routine.lock()) state->Resume(frame);
}

bool Waker::IsCurrentRoutineStopped() {
    return !RoutineState::current->IsRunning();
}

bool Routine::IsRunning() const {
    const auto routine = state.lock();
    return routine && routine->IsRunning();
}

void Routine::Stop() const {
    if (const auto routine = state.lock()) routine->Stop();
}

Routine TaskScope::Start(Task<> task) {
    // Ended routines stay in the list until the next start clears them out.
    std::erase_if(routines, [](const auto& routine) { return !routine->IsRunning(); });
    const auto routine = std::make_shared<RoutineState>(std::move(task));
    routines.push_back(routine);
    routine->Begin();
    return Routine(routine);
}

void TaskScope::StopAll() {
    // The list is emptied first, so that destructors run by the unwinding cannot change it during
    // the loop.
    for (const auto& routine : std::exchange(routines, {})) routine->Stop();
}

bool TaskScope::IsIdle() const {
    return std::ranges::none_of(routines, &RoutineState::IsRunning);
}
