#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

#include "engine/tasks/TaskScope.h"
#include "platform/AppService.h"

/// Marks a type that points into a screen, such as an element handle.
struct ScreenBound {};

template <class T>
inline constexpr bool isCallback = false;
template <class Signature>
inline constexpr bool isCallback<std::function<Signature>> = true;

namespace BackgroundParameters {

/// What work must never reach, however it is held: a screen or what points into one, a callback, or a service that
/// changes whom it acts for.
template <class T>
inline constexpr bool isForbidden =
    std::is_base_of_v<ScreenBound, T> || (std::is_base_of_v<QObject, T> && !std::is_base_of_v<AppService, T>) ||
    std::is_base_of_v<ActsForWhoeverIsSignedIn, T> || isCallback<T>;

/// The value that a holder keeps for the work, which is checked as the work's own.
template <class T>
struct Contents {};
template <class T>
struct Contents<std::shared_ptr<T>> {
    using type = T;
};
template <class T>
struct Contents<std::optional<T>> {
    using type = T;
};

template <class T>
constexpr void CheckValue();

/// Checks one argument of the calls that clang's `__builtin_dump_struct` makes for a plain struct (an aggregate). The
/// builtin itself enters the structs held by value; it hands on a number as itself, and any other member as a pointer:
/// a pointer's value, or the address of a value or of what a reference names. So a pointer to a struct stands for a
/// reference or a pointer to memory that the work does not own, and a pointer to another class may stand for a value of
/// it, which answers for its own members, as `AccountStore` does.
template <class Argument>
constexpr void CheckMember() {
    if constexpr (std::is_pointer_v<Argument>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<Argument>>;
        static_assert(std::is_class_v<Pointee> || std::is_function_v<Pointee>,
                      "work that outlives its screen holds no pointer to data that it does not own");
        static_assert(!isForbidden<Pointee>,
                      "work that outlives its screen holds no screen, callback, or service "
                      "that acts for whoever is signed in, not even inside a struct");
        if constexpr (std::is_class_v<Pointee> && !std::is_base_of_v<AppService, Pointee>) {
            static_assert(
                !std::is_aggregate_v<Pointee>,
                "work that outlives its screen holds no reference or pointer to a struct that it does not own");
            CheckValue<Pointee>();
        }
    }
}

struct MemberCheck {
    /// Deduces its return type, so that the builtin's calls are checked where they are formed.
    template <class... Arguments>
    constexpr auto operator()(Arguments&&... /*format and members*/) const {
        (CheckMember<std::remove_cvref_t<Arguments>>(), ...);
    }
};

/// A value that the work holds as its own. The members of a struct, and what a holder keeps, are checked in turn, and
/// the build stops at one that the work must not hold.
template <class T>
constexpr void CheckValue() {
    static_assert(!isForbidden<T>,
                  "work that outlives its screen holds no screen, callback, or service that acts for "
                  "whoever is signed in, not even inside a struct");
    if constexpr (std::is_class_v<T> && std::is_aggregate_v<T>) {
        static_assert(requires(T* value) { __builtin_dump_struct(value, MemberCheck{}); });
    } else if constexpr (requires { typename Contents<T>::type; }) {
        CheckValue<typename Contents<T>::type>();
    }
}

template <class T>
inline constexpr bool isOwnValue = (CheckValue<T>(), true);

}  // namespace BackgroundParameters

/// A parameter through which work cannot reach a screen: a value of its own, or one of the app's services that does not
/// change whom it acts for under the work's feet. A struct is checked member by member (see `CheckMember`), and one
/// that holds what the work must not hold stops the build at that member.
template <class T>
concept OutlivesScreens = (std::is_reference_v<T> && std::is_base_of_v<AppService, std::remove_cvref_t<T>> &&
                           !std::is_base_of_v<ActsForWhoeverIsSignedIn, std::remove_cvref_t<T>>) ||
                          (std::is_object_v<T> && !std::is_pointer_v<T> && !std::is_base_of_v<ScreenBound, T> &&
                           !isCallback<T> && BackgroundParameters::isOwnValue<T>);

/// Runs saves that must get through even if the student leaves the screen that began them.
///
/// The work is a plain function, so it captures nothing, and its parameters are checked down to the members of their
/// structs, so it cannot be handed a screen, nor the document store itself: it takes the store as the account that
/// began it (`AccountStore`). A screen that wants the result awaits the returned future in one of its own routines.
class BackgroundWork : public AppService {
public:
    template <class T, OutlivesScreens... Parameters>
    Future<T> Run(Task<T> (*work)(Parameters...), std::type_identity_t<Parameters>... arguments) {
        return scope.Spawn(work(std::forward<Parameters>(arguments)...));
    }

    /// The same, but the work begins only when all that was handed in this way before has ended, however it ended. For
    /// saves that read a value and write a new one, which would otherwise undo each other.
    template <class T, OutlivesScreens... Parameters>
    Future<T> RunInTurn(Task<T> (*work)(Parameters...), std::type_identity_t<Parameters>... arguments) {
        const Promise<> ended;
        const std::optional<Future<>> previous = std::exchange(lastTurn, ended.GetFuture());
        const Future<T> result = scope.Spawn(After(previous, work(std::forward<Parameters>(arguments)...)));
        result.WhenDone([ended](const Future<T>&) { ended.Resolve(); });
        return result;
    }

    [[nodiscard]] bool IsIdle() const { return scope.IsIdle(); }
    /// Gives up what is still running; for the end of the app, before the services go.
    void Abandon() { scope.StopAll(); }

private:
    template <class T>
    static Task<T> After(std::optional<Future<>> previous, Task<T> work) {
        if (previous) co_await *previous;
        co_return co_await work;
    }

    std::optional<Future<>> lastTurn;
    TaskScope scope;
};
