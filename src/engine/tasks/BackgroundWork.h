#pragma once

#include <functional>
#include <type_traits>

#include "engine/tasks/TaskScope.h"
#include "platform/AppService.h"

/// Marks a type that points into a screen, such as an element handle.
struct ScreenBound {};

template <class T>
inline constexpr bool isCallback = false;
template <class Signature>
inline constexpr bool isCallback<std::function<Signature>> = true;

/// A parameter through which work cannot reach a screen: a value of its own, or one of the app's services that does not
/// change whom it acts for under the work's feet.
template <class T>
concept OutlivesScreens =
    (std::is_reference_v<T> && std::is_base_of_v<AppService, std::remove_cvref_t<T>> &&
     !std::is_base_of_v<ActsForWhoeverIsSignedIn, std::remove_cvref_t<T>>) ||
    (std::is_object_v<T> && !std::is_pointer_v<T> && !std::is_base_of_v<ScreenBound, T> && !isCallback<T>);

/// Runs saves that must get through even if the student leaves the screen that began them.
///
/// The work is a plain function, so it captures nothing, and its parameters are checked, so it cannot be handed a
/// screen, nor the document store itself: it takes the store as the account that began it (`AccountStore`). A screen
/// that wants the result awaits the returned future in one of its own routines.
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
