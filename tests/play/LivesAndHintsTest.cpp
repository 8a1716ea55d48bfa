/*
 * Checks what mistakes and hints cost within a level. Each wrong answer takes one of three lives
 * and lowers the reward, and the third one loses the level; a retry restores the lives and the
 * full reward. A hint costs 10 coins and can be bought once per attempt, so a wrong answer makes
 * the next one available.
 */
#include "play/PlayFixture.h"

using testing::ElementsAre;

using LivesAndHints = PlayFixture;

TEST_F(LivesAndHints, AWrongAnswerCostsALifeAndLowersTheReward) {
    OpenLevel(0);
    // Nothing is chosen yet, so this submission is no wrong answer and costs no life.
    Tap("submitButton");
    EXPECT_EQ(Hearts(), "♥♥♥");

    const QStringList order = TextsOf("option");
    AnswerWrongly();
    EXPECT_EQ(Hearts(), "♥♥·");
    EXPECT_EQ(sounds.count("lose-life"), 1);
    EXPECT_EQ(TextsOf("option"), order);
    Review("level-life-lost");
    Tap("submitButton");
    EXPECT_EQ(Hearts(), "♥♥·");

    AnswerRightly();
    // The multiplier of 0.83 turns 50 XP into 41.7, rounded to 42, and 20 coins into 16.7, rounded
    // to 17.
    EXPECT_EQ(TextOf("winXPText"), "+42 XP");
    EXPECT_EQ(TextOf("winCoinsText"), "+17 Coins");
    EXPECT_TRUE(log.Contains("with 2/3 lives remaining. Life factor: 0.67, Reward multiplier: 0.83"));
    EXPECT_EQ(StoredBalances(), "17/42");
    // The number after the colon is the count of lives left.
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:2"));
    Tap("winNextLevelButton");
    EXPECT_EQ(Hearts(), "♥♥♥");
}

TEST_F(LivesAndHints, ALostLevelIsRetriedWithFullLivesAndWithoutARead) {
    for (const int level : {0, 2, 3}) {
        SCOPED_TRACE(Format("level {0}", level));
        OpenLevel(level);
        for (int life = 0; life < 3; ++life) AnswerWrongly();
        EXPECT_EQ(Hearts(), "···");
        EXPECT_TRUE(IsShown("losePanel"));
        if (level == 0) Review("level-lost");

        // Drops the lines about the opening, so that a fetch found below can only come from the
        // retry.
        log.Clear();
        Tap("loseTryAgainButton");
        EXPECT_EQ(Hearts(), "♥♥♥");
        EXPECT_FALSE(log.Contains("Fetching document"));
        AnswerRightly();
        EXPECT_EQ(TextOf("winXPText"), "+50 XP");
    }
    EXPECT_EQ(sounds.count("lose"), 3);

    OpenLevel(1);
    for (int life = 0; life < 3; ++life) AnswerWrongly();
    Tap("loseHomeButton");
    EXPECT_EQ(CurrentScene(), SceneName::topics);
    // Three wins at the full 20 coins and 50 XP. The second level was not won, so the lesson is
    // incomplete and brings no bonus.
    EXPECT_EQ(StoredBalances(), "60/150");
}

TEST_F(LivesAndHints, EachAttemptCanBuyOneHintWhileTheCoinsLast) {
    GiveCoins(29);
    OpenLevel(0);
    const QString hint = "\n💡 Hint: Think about keywords in the question!";

    HoldReplies();
    Tap("hintButton");
    // The first purchase is still waiting for its reply; this tap must not buy a second hint.
    Tap("hintButton");
    ReleaseReplies();
    EXPECT_EQ(TextOf("instructionsTxt"), "Choose the right answer." + hint);
    EXPECT_EQ(TextOf("coinsText"), "19");
    EXPECT_FALSE(IsEnabled("hintButton"));
    Review("level-hint");

    AnswerWrongly();
    Tap("hintButton");
    EXPECT_EQ(TextOf("instructionsTxt"), "Choose the right answer." + hint + hint);

    AnswerWrongly();
    Tap("hintButton");
    EXPECT_TRUE(log.Contains("[PlayLevelManager] Not enough coins for a hint! Need 10, have 9"));
    EXPECT_TRUE(FindText("Not enough coins. Win a level to earn some!"));
    // Four taps, four sounds: two bought a hint, one was ignored and one was refused.
    EXPECT_EQ(sounds.count("hint"), 4);
    EXPECT_EQ(StoredBalances(), "9/");
    Review("level-hint-refused");
}

TEST_F(LivesAndHints, TheHintSuitsTheKindAndGoesWithItsLevel) {
    GiveCoins(10);
    OpenLevel(2);
    Tap("hintButton");
    // Everything after the first line break, so a hint left over from the level before would show
    // up here.
    EXPECT_EQ(TextOf("instructionsTxt").section('\n', 1), "💡 Hint: Eliminate obvious wrong matches.");
    WinAndGoOn();
    Tap("hintButton");
    EXPECT_EQ(TextOf("instructionsTxt").section('\n', 1), "💡 Hint: Look at syntax first.");
}
