/*
 * Follows coins and XP through hints, wins and bonuses, and compares the student's record on the
 * server with the balance on the device. Balances are written as coins/xp, and a field that the
 * record lacks is left blank, as in "0/". A hint costs 10 coins, a full win brings 20 coins and 50
 * XP, and completing the lesson adds 50 coins. When the record can't be used, the device's own
 * balance carries on and the record stays as it was.
 */
#include "play/PlayFixture.h"

using testing::ElementsAre;

using Ledger = PlayFixture;

TEST_F(Ledger, AWinAddsToTheRecordAndLeavesTheRestOfIt) {
    server.Merge(StudentPath(), {{"coins", 100}, {"xp", 7}});
    const Fields before = StoredStudent();
    OpenLevel(0);
    EXPECT_EQ(LocalBalances(), "100/7");
    AnswerRightly();

    Fields after = StoredStudent();
    // Taken out first because its value can't be foreseen; the rest of the record is then compared
    // as a whole.
    EXPECT_TRUE(after.take("lastUpdated").IsTimestamp());
    Fields expected = before;
    expected.insert(Fields{{"coins", 120}, {"xp", 57}});
    EXPECT_EQ(after, expected);
    EXPECT_EQ(LocalBalances(), "120/57");
    EXPECT_EQ(TextOf("coinsText"), "120");
}

TEST_F(Ledger, AHintIsTakenFromTheRecordsBalanceDownToZero) {
    GiveCoins(100);
    OpenLevel(0);
    // The record drops to 5 after the level has opened with 100. The hint's price of 10 comes off
    // the 5, and the result stops at 0 instead of -5.
    GiveCoins(5);
    Tap("hintButton");
    EXPECT_EQ(StoredBalances(), "0/");
    EXPECT_EQ(LocalBalances(), "0/0");
}

TEST_F(Ledger, AHintAndAWinCloseTogetherBothCountAndThePanelWaitsForThem) {
    GiveCoins(100);
    OpenLevel(0);
    WinAndGoOn();

    HoldReplies();
    Tap("hintButton");
    AnswerRightly();
    EXPECT_EQ(TextOf("winCoinsText"), "+20 Coins");
    EXPECT_EQ(LocalBalances(), "120/50") << "the win did not wait for the hint";
    // With the replies held, neither button may leave the panel, or the reward would still be open
    // when the screen goes.
    Tap("winNextLevelButton");
    Tap("winHomeButton");
    EXPECT_TRUE(IsShown("winPanel"));
    EXPECT_EQ(sounds.count("win"), 1);

    ReleaseReplies();
    EXPECT_EQ(sounds.count("win"), 2);
    // From 120/50 the hint takes 10 and the win adds 20 coins and 50 XP, which gives 130/100.
    EXPECT_EQ(StoredBalances(), "130/100");
    EXPECT_EQ(TextOf("coinsText"), "130");
}

TEST_F(Ledger, ANewScreenOpensOnTheBalanceThatTheLastOneWasSaving) {
    StoreWins("unit-1", "hello", 3);
    OpenLevel(3);
    HoldReplies();
    AnswerRightly();
    OpenLevel(1);
    ReleaseReplies();
    // The held win was the lesson's fourth, so it brings 20 + 50 = 70.
    EXPECT_EQ(TextOf("coinsText"), "70");
}

TEST_F(Ledger, WithoutAClassEverythingStaysOnTheDevice) {
    HandOver(0);
    LevelData::ClassesDocId.clear();
    Open(SceneName::playLevel);
    EXPECT_EQ(TextOf("coinsText"), "100");
    Tap("hintButton");
    AnswerRightly();
    // 100 - 10 + 20 = 110; the lesson bonus below makes it 160.
    EXPECT_EQ(LocalBalances(), "110/50");

    LevelData::questionIndex = 4;
    Open(SceneName::playLevel);
    EXPECT_EQ(LocalBalances(), "160/50");
    EXPECT_EQ(StoredBalances(), "/");
}

TEST_F(Ledger, AfterTheSignInHasEndedEverythingStaysOnTheDevice) {
    GiveCoins(30);
    OpenLevel(0);
    GetServices().auth.SignOut();
    Tap("hintButton");
    AnswerRightly();
    EXPECT_TRUE(IsEnabled("winHomeButton"));
    EXPECT_EQ(LocalBalances(), "40/50");
    EXPECT_EQ(TextOf("coinsText"), "40");
    EXPECT_EQ(StoredBalances(), "30/");
}

TEST_F(Ledger, AMissingRecordIsCreatedByTheFirstWin) {
    server.Delete(StudentPath());
    OpenLevel(0);
    EXPECT_EQ(LocalBalances(), "100/0");
    Tap("hintButton");
    EXPECT_EQ(TextOf("coinsText"), "90");
    // A hint alone changes only the device's balance and creates no record.
    EXPECT_FALSE(server.Get(StudentPath()));

    AnswerRightly();
    EXPECT_THAT(StoredStudent().keys(), ElementsAre("coins", "createdAt", "lastUpdated", "xp"));
    // The new record starts from zero, not from the 90 on the device, and the device then takes
    // over the record's balance.
    EXPECT_EQ(StoredBalances(), "20/50");
    EXPECT_EQ(LocalBalances(), "20/50");
}

TEST_F(Ledger, ARecordOutOfReachIsNeverOverwritten) {
    GiveCoins(500);
    StoreWins("unit-1", "hello", 3);
    // Caches the level, but not the student record.
    HandOver(3);
    LevelData::ClassesDocId.clear();
    Open(SceneName::playLevel);

    GoOffline();
    OpenLevel(3);
    Tap("hintButton");
    AnswerRightly();
    GoOnline();
    // 100 - 10 + 20 = 110: the win completes the lesson, but no bonus is added here. The win
    // itself still reaches the server as the fourth.
    EXPECT_EQ(LocalBalances(), "110/50");
    EXPECT_EQ(StoredBalances(), "500/");
    EXPECT_EQ(StoredWins().size(), 4);
}

TEST_F(Ledger, AnUnreadableBalanceFallsBackToTheDevice) {
    // Larger than a signed 32-bit integer can hold, which ends at 2,147,483,647.
    GiveCoins(5'000'000'000);
    StoreWins("unit-1", "hello", 3);
    OpenLevel(3);
    Tap("hintButton");
    AnswerRightly();
    EXPECT_TRUE(IsEnabled("winHomeButton"));
    // Counted from the device's 100: 10 off for the hint, 20 for the win and 50 for the completed
    // lesson.
    EXPECT_EQ(LocalBalances(), "160/50");
    EXPECT_EQ(TextOf("coinsText"), "160");
    EXPECT_EQ(StoredBalances(), "5000000000/");
}
