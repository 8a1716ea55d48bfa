#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "engine/tasks/Waker.h"
#include "platform/Future.h"

template <class T>
class TaskPromise;

/// The return type of a coroutine. It runs once it is awaited or started in a `TaskScope`, and it belongs to whoever
/// did that: when the owner ends, the task is unwound where it waits and never goes on.
template <class T = void>
class [[nodiscard]] Task {
public:
    explicit Task(std::coroutine_handle<TaskPromise<T>> frame) : frame(frame) {}
    Task(Task&& other) noexcept : frame(std::exchange(other.frame, {})) {}
    Task& operator=(Task&&) = delete;
    ~Task() {
        if (frame) frame.destroy();
    }

    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) noexcept {
        frame.promise().caller = caller;
        return frame;
    }
    T await_resume() {
        if (frame.promise().failure) std::rethrow_exception(frame.promise().failure);
        if constexpr (!std::is_void_v<T>) return std::move(*frame.promise().value);
    }

private:
    friend class RoutineState;
    std::coroutine_handle<TaskPromise<T>> frame;
};

template <class T>
struct TaskResult {
    void return_value(T result) { value.emplace(std::move(result)); }
    std::optional<T> value;
};

template <>
struct TaskResult<void> {
    void return_void() {}
};

template <class T>
class TaskPromise : public TaskResult<T> {
public:
    TaskPromise() = default;

    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept { return BackToCaller{{}, caller}; }
    void unhandled_exception() { failure = std::current_exception(); }

    std::coroutine_handle<> caller = std::noop_coroutine();
    std::exception_ptr failure;

private:
    struct BackToCaller : std::suspend_always {
        std::coroutine_handle<> await_suspend(std::coroutine_handle<>) noexcept { return caller; }
        std::coroutine_handle<> caller;
    };
};

/// A `const QString&` and its like may be bound to a temporary that is gone after the first wait.
template <class Parameter>
concept MayDangle = std::is_rvalue_reference_v<Parameter> ||
                    (std::is_reference_v<Parameter> && std::is_const_v<std::remove_reference_t<Parameter>> &&
                     std::is_copy_constructible_v<std::remove_cvref_t<Parameter>>);

template <class T>
struct std::coroutine_traits<Task<T>> {
    using promise_type = TaskPromise<T>;
};

// The first parameter goes unchecked: for a member function it is the object itself.
template <class T, class First, class... Rest>
struct std::coroutine_traits<Task<T>, First, Rest...> {
    static_assert(!(MayDangle<Rest> || ...), "A task takes its data by value");
    using promise_type = TaskPromise<T>;
};

template <class T>
auto operator co_await(Future<T> future) {
    struct Awaiter {
        // A routine that has stopped itself must not run on past a wait, not even one that is already over.
        bool await_ready() const { return future.IsDone() && !Waker::IsCurrentRoutineStopped(); }
        void await_suspend(std::coroutine_handle<> frame) const {
            future.WhenDone([waker = Waker(frame)](const Future<T>&) { waker.Wake(); });
        }
        T await_resume() const { return future.Result(); }

        Future<T> future;
    };
    return Awaiter{std::move(future)};
}
