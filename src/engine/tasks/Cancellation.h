#pragma once

#include <memory>

/// Tells whether its source was cancelled, also after the source is gone. A token without a source never is.
class CancellationToken {
public:
    CancellationToken() = default;
    [[nodiscard]] bool IsCancellationRequested() const { return cancelled && *cancelled; }

private:
    friend class CancellationSource;
    explicit CancellationToken(std::shared_ptr<const bool> cancelled) : cancelled(std::move(cancelled)) {}

    std::shared_ptr<const bool> cancelled;
};

class CancellationSource {
public:
    void Cancel() { *cancelled = true; }
    [[nodiscard]] CancellationToken Token() const { return CancellationToken(cancelled); }

private:
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};
