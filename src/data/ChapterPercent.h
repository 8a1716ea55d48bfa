#pragma once

#include <QtGlobal>

/// What a taken test or a finished lesson adds to its chapter's total.
inline constexpr float completePercent = 100;

/// A chapter's progress from that total: its two tests and each of its lessons weigh the same.
[[nodiscard]] constexpr float ChapterPercentOf(float total, qsizetype lessonCount) {
    return total / static_cast<float>(lessonCount + 2);
}
