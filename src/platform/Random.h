#pragma once

#include <QRandomGenerator>

#include "platform/AppService.h"

/// Where pseudo-random generators come from; tests fix the seeds. Secrets use `QRandomGenerator::system()` instead.
class RandomSource : public AppService {
public:
    virtual ~RandomSource() = default;

    /// A generator of its own, seeded from the system's random source.
    [[nodiscard]] virtual QRandomGenerator NewGenerator() {
        return QRandomGenerator(QRandomGenerator::system()->generate());
    }

    /// The one app-wide generator.
    [[nodiscard]] QRandomGenerator& Shared() {
        if (!shared) shared = NewGenerator();
        return *shared;
    }

private:
    std::optional<QRandomGenerator> shared;
};
