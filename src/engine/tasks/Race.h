#pragma once

#include "platform/Future.h"

/// True when `work` ends (in any way) before `limit`, else false. The loser is not cancelled.
template <class T, class Limit>
[[nodiscard]] Future<bool> EndsBefore(const Future<T>& work, const Future<Limit>& limit) {
    const Promise<bool> promise;
    work.WhenDone([promise](const auto&) { promise.Resolve(true); });
    limit.WhenDone([promise](const auto&) { promise.Resolve(false); });
    return promise.GetFuture();
}
