/*
 * Checks the pure rules for rewards and lesson completion, without an app or a server.
 */
#include <gmock/gmock.h>

#include "play/PlayRules.h"

// The figures fit half the full reward plus half scaled by lives: 1 of 4 gives 20 * 0.625 = 12.5,
// so 12 coins, and 3 of 4 gives 17.5, so 18.
TEST(PlayRules, RewardFallsWithLivesAndRoundsHalvesToEven) {
    const struct {
        int livesLeft, maxLives, xp, coins;
    } cases[] = {{3, 3, 50, 20}, {2, 3, 42, 17}, {1, 3, 33, 13}, {1, 4, 31, 12}, {3, 4, 44, 18}};
    for (const auto& [livesLeft, maxLives, xp, coins] : cases) {
        const Reward reward = RewardFor(livesLeft, maxLives);
        EXPECT_EQ(std::pair(reward.xp, reward.coins), std::pair(xp, coins)) << livesLeft << " of " << maxLives;
    }
}

TEST(PlayRules, OnlyTheLastMissingLevelCompletesALesson) {
    const QStringList levels{"a", "b", "c"};
    EXPECT_TRUE(CompletesLesson("c", levels, {"a", "b"}));
    // Wins of levels outside the lesson are ignored, repeated ones count once, and a level already
    // won completes nothing again.
    EXPECT_TRUE(CompletesLesson("b", levels, {"a", "c", "removed"}));
    EXPECT_FALSE(CompletesLesson("c", levels, {"a", "a"}));
    EXPECT_FALSE(CompletesLesson("c", levels, {"a", "b", "c"}));
}
