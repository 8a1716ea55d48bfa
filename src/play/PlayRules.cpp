/*
 * Holds the rules of a win as plain functions without state: what it earns, how far the lesson is,
 * and whether it is now complete.
 */
#include "play/PlayRules.h"

#include <cmath>

namespace {

/// A half goes to the even neighbour.
int Rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

Reward RewardFor(int livesLeft, int maxLives) {
    const float lifeFactor = static_cast<float>(livesLeft) / static_cast<float>(std::max(1, maxLives));
    const float multiplier = 0.5F + 0.5F * lifeFactor;
    // With 1 of 4 lives left the factor is 0.25 and the multiplier 0.625: 31.25 gives 31 XP, and
    // 12.5 gives 12 coins.
    return {lifeFactor, multiplier, std::max(5, Rounded(50 * multiplier)), std::max(1, Rounded(20 * multiplier))};
}

QString HintFor(QuestionKind kind) {
    if (kind == QuestionKind::Matching) return "💡 Hint: Eliminate obvious wrong matches.";
    if (kind == QuestionKind::Debugging) return "💡 Hint: Look at syntax first.";
    return "💡 Hint: Think about keywords in the question!";
}

float WonFraction(int completedLevels, int levels) {
    return std::min(1.0F, static_cast<float>(completedLevels) / static_cast<float>(std::max(1, levels)));
}

bool CompletesLesson(const QString& levelId, const QStringList& levels, const QStringList& wonBefore) {
    const auto isWon = [&](const QString& level) { return level == levelId || wonBefore.contains(level); };
    // A level won before never completes the lesson, so a replay cannot set off the bonus again.
    return !wonBefore.contains(levelId) && std::ranges::all_of(levels, isWon);
}
