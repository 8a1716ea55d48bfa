#pragma once

#include <chrono>

/// The client's timers. They run in real time, whatever clock the screens use.
struct StoreOptions {
    /// A line that has been quiet this long is pinged. A connection, or an attempt at one, that stays silent for three
    /// such intervals is given up.
    std::chrono::milliseconds heartbeatInterval{2000};
    /// The wait before connecting again starts at the first and doubles up to the second.
    std::chrono::milliseconds firstRetryDelay{250};
    std::chrono::milliseconds longestRetryDelay{4000};
    /// How long a transaction whose connection broke during its commit keeps asking what became of it.
    std::chrono::milliseconds commitPatience{10000};
    /// How long a transaction whose connection broke before its commit went out waits for the next one, to run again
    /// there.
    std::chrono::milliseconds reconnectPatience{30000};
    /// The wait before a transaction runs again after a conflict starts at the first and doubles up to the second.
    std::chrono::milliseconds firstConflictDelay{10};
    std::chrono::milliseconds longestConflictDelay{2000};
};
