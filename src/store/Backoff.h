#pragma once

#include <QRandomGenerator>
#include <algorithm>
#include <chrono>

/// Waits that double from try to try. Each is drawn at random, so that a class does not try again in step.
class Backoff {
public:
    Backoff(std::chrono::milliseconds first, std::chrono::milliseconds longest)
        : first(first), longest(longest), limit(first) {}

    [[nodiscard]] std::chrono::milliseconds Next() {
        const auto most = static_cast<qint64>(limit.count());
        limit = std::min(limit * 2, longest);
        return std::chrono::milliseconds(QRandomGenerator::global()->bounded(most / 2, most + 1));
    }

    void Reset() { limit = first; }

private:
    std::chrono::milliseconds first;
    std::chrono::milliseconds longest;
    std::chrono::milliseconds limit;
};
