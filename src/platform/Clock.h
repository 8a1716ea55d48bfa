#pragma once

#include <QDateTime>
#include <chrono>

#include "platform/AppService.h"

/// The device's two clocks. Tests replace them with ones that they step.
class Clock : public AppService {
public:
    virtual ~Clock() = default;

    /// The date and time in UTC. The user can set it, so it may jump.
    [[nodiscard]] virtual QDateTime Now() const { return QDateTime::currentDateTimeUtc(); }

    /// Seconds since some fixed moment; never goes back.
    [[nodiscard]] virtual double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};
