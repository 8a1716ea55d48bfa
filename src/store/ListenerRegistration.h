#pragma once

#include <memory>

/// Keeps a listener going. Once it is stopped, overwritten or gone, the callback is never called again.
class [[nodiscard]] ListenerRegistration {
public:
    ListenerRegistration() = default;
    explicit ListenerRegistration(std::shared_ptr<void> subscription) : subscription(std::move(subscription)) {}
    ListenerRegistration(ListenerRegistration&&) = default;
    ListenerRegistration& operator=(ListenerRegistration&&) = default;

    void Stop() { subscription.reset(); }

private:
    std::shared_ptr<void> subscription;
};
