#pragma once

#include <algorithm>
#include <cmath>

/// One frame of easing towards `target`. It arrives once the rest could not be seen, so that the app can sleep.
[[nodiscard]] inline double EaseTowards(double value, double target, double fraction) {
    const double next = std::lerp(value, target, std::clamp(fraction, 0.0, 1.0));
    return std::abs(target - next) < 0.05 ? target : next;
}
