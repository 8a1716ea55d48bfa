#pragma once

#include <chrono>
#include <functional>
#include <stdexcept>

#include "engine/tasks/TaskScope.h"

/// Runs the event loop until `condition` holds; false when the real-time limit passes first.
[[nodiscard]] bool ProcessEventsUntil(const std::function<bool()>& condition,
                                      std::chrono::milliseconds limit = std::chrono::seconds(60));

/// Runs the event loop until the answer is there, and returns it or rethrows its failure.
template <class T>
T Await(const Future<T>& future) {
    if (!ProcessEventsUntil([&] { return future.IsDone(); })) throw std::logic_error("No answer came within 60 s");
    return future.Result();
}

template <class T>
T Await(Task<T> task) {
    TaskScope scope;
    return Await(scope.Spawn(std::move(task)));
}
