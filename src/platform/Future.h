#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

/// What a future holds: `void` is carried as an empty value.
template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
class Promise;

/// An answer that is on its way: a value or a failure. Main thread only.
///
/// A task waits for it with `co_await`. The work behind it does not belong to the future: it goes on whether or not
/// anybody still waits.
template <class T = void>
class Future {
public:
    [[nodiscard]] bool IsDone() const { return state->value || state->failure; }

    /// The value of a future that is done; rethrows its failure.
    T Result() const {
        if (state->failure) std::rethrow_exception(state->failure);
        if constexpr (!std::is_void_v<T>) return state->value.value();
    }

    /// Calls `action` once the future is done, at once if it already is.
    void WhenDone(std::function<void(const Future&)> action) const {
        if (IsDone()) {
            action(*this);
        } else {
            state->actions.push_back(std::move(action));
        }
    }

private:
    friend class Promise<T>;
    struct State {
        std::optional<Stored<T>> value;
        std::exception_ptr failure;
        std::vector<std::function<void(const Future&)>> actions;
    };
    Future() = default;

    std::shared_ptr<State> state = std::make_shared<State>();
};

/// The answering end of a `Future`. The first answer counts, and whoever waits goes on inside that call.
template <class T = void>
class Promise {
public:
    [[nodiscard]] Future<T> GetFuture() const { return future; }

    void Resolve(Stored<T> value = {}) const {
        if (future.IsDone()) return;
        future.state->value = std::move(value);
        Announce();
    }

    void Reject(std::exception_ptr failure) const {
        if (future.IsDone()) return;
        future.state->failure = std::move(failure);
        Announce();
    }

    template <std::derived_from<std::exception> Error>
    void Reject(const Error& failure) const {
        Reject(std::make_exception_ptr(failure));
    }

private:
    void Announce() const {
        const Future<T> done = future;  // An action may destroy this promise.
        for (const auto& action : std::exchange(done.state->actions, {})) action(done);
    }

    Future<T> future;
};
