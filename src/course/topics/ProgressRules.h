#pragma once

#include <algorithm>

/// Each completed level opens the next one. The index counts from 0.
[[nodiscard]] constexpr bool IsLevelOpen(int levelIndex, int completedLevels) {
    return completedLevels >= levelIndex;
}

/// How far a lesson is done, from 0 to 1. The lesson itself counts as one step that is always done.
[[nodiscard]] constexpr float LessonFraction(int completedLevels, int levels) {
    return std::clamp(static_cast<float>(completedLevels + 1) / static_cast<float>(levels + 1), 0.0F, 1.0F);
}
