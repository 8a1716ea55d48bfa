#pragma once

#include "platform/Clock.h"

/// Stands still until the test moves it. It starts at the real date, which a server's timestamps share.
class SteppedClock : public Clock {
public:
    [[nodiscard]] QDateTime Now() const override { return start.addMSecs(qRound64(elapsed * 1000)); }
    [[nodiscard]] double Elapsed() const override { return elapsed; }

    void Advance(double seconds) { elapsed += seconds; }
    /// Sets the date as a user would: the elapsed time is not touched.
    void SetNow(const QDateTime& now) { start = now.addMSecs(-qRound64(elapsed * 1000)); }

private:
    QDateTime start = QDateTime::currentDateTimeUtc();
    double elapsed = 0;
};
