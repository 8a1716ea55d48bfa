#pragma once

#include <coroutine>
#include <memory>

class RoutineState;

/// Continues the running routine at `frame` later on, unless the routine has ended by then.
class Waker {
public:
    explicit Waker(std::coroutine_handle<> frame);
    void Wake() const;

    [[nodiscard]] static bool IsCurrentRoutineStopped();

private:
    std::weak_ptr<RoutineState> routine;
    std::coroutine_handle<> frame;
};
