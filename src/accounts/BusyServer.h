#pragma once

/// What a student is told when the server has too much password work to take theirs: not a lock-out, just a wait.
inline constexpr auto busyServerText = "The server is busy. Please try again in a moment.";
