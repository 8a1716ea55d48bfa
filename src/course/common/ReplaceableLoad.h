#pragma once

#include "engine/Behaviour.h"

/// A load of which only the newest runs, so that two of them never fill the same list.
class ReplaceableLoad {
public:
    explicit ReplaceableLoad(Behaviour* owner) : owner(owner) {}

    /// Stops the running load and starts this one. The future ends when it is over or has been replaced in turn.
    Future<> Start(Task<> load) {
        routine.Stop();
        const Promise<> replaced = std::exchange(ended, {});
        const Future<> future = ended.GetFuture();
        routine = owner->StartRoutine(Run(std::move(load), ended));
        replaced.Resolve();
        return future;
    }

    void Stop() {
        routine.Stop();
        ended.Resolve();
    }

private:
    static Task<> Run(Task<> load, Promise<> ended) {
        try {
            co_await load;
            ended.Resolve();
        } catch (...) {
            ended.Reject(std::current_exception());
        }
    }

    Behaviour* owner;
    Routine routine;
    Promise<> ended;
};
