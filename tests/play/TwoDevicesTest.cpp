// Ada plays on her phone and on the class set's tablet, and either may be offline with an older copy of her record.
// What each device earned or spent reaches the server as that amount, whatever the other one did meanwhile.

#include "play/PlayFixture.h"

class TwoDevices : public PlayFixture {
protected:
    /// Each device's queue goes out in this order.
    void Deliver(const QStringList& devices) {
        for (const QString& name : devices) {
            UseDevice(name);
            GoOnline();
            WaitUntil([&] { return IsAllDelivered(); }, name + "'s queued writes");
            GoOffline();
        }
        GoOnline();
    }

    /// The balance that a level screen opens with on the device.
    [[nodiscard]] QString ShownCoinsOn(const QString& name) {
        UseDevice(name);
        OpenLevel(0);
        return TextOf("coinsText");
    }
};

TEST_F(TwoDevices, ABonusThatTheTabletPaidIsNotPaidAgainByThePhoneThatDidNotKnowOfIt) {
    GiveCoins(0);
    OpenLevel(0);

    UseDevice("tablet");
    StoreWins("unit-1", "hello", 3);
    OpenLevel(3);
    AnswerRightly();
    ASSERT_EQ(StoredBalances(), "70/50") << "the win that completes the lesson pays its bonus";

    UseDevice("phone");
    GoOffline();
    OpenLevel(4);
    EXPECT_TRUE(IsShown("congratsPanel"));
    EXPECT_FALSE(IsShown("bonusCoinsText")) << "the phone cannot tell whether it was paid";
    EXPECT_TRUE(IsEnabled("congratsHomeButton"));

    Deliver({"phone"});
    EXPECT_EQ(StoredBalances(), "70/50");
    EXPECT_EQ(StoredStudent()["lessonBonuses"].AsArray().size(), 1);
    EXPECT_EQ(ShownCoinsOn("phone"), "70");
    EXPECT_EQ(ShownCoinsOn("tablet"), "70");
}

TEST_F(TwoDevices, AHintAndAWinOnEachDeviceWhileTheOtherIsOfflineAllCountInEitherOrderOfDelivery) {
    for (const QStringList& order : {QStringList{"phone", "tablet"}, QStringList{"tablet", "phone"}}) {
        SCOPED_TRACE(order.join(" first, then ").toStdString());
        GiveCoins(100);
        server.Merge(StudentPath(), {{"xp", 0}});
        // Each device has read her record.
        for (const char* name : {"phone", "tablet"}) {
            UseDevice(name);
            OpenLevel(0);
        }

        GoOffline();
        for (const char* name : {"tablet", "phone"}) {
            UseDevice(name);
            OpenLevel(0);
            Tap("hintButton");
            AnswerRightly();
            EXPECT_EQ(TextOf("winCoinsText"), "+20 Coins");
        }
        Deliver(order);
        EXPECT_EQ(StoredBalances(), "120/100") << "100 - 10 + 20, twice";
        EXPECT_EQ(ShownCoinsOn("phone"), "120");
        EXPECT_EQ(ShownCoinsOn("tablet"), "120");
    }
}

TEST_F(TwoDevices, APhoneWithAnOlderCopyNeverLowersTheProgressThatTheTabletStored) {
    StoreResult("first-steps", "pretest");
    OpenLevel(3);
    OpenLevel(0);
    AnswerRightly();

    UseDevice("tablet");
    for (const int level : {1, 2}) {
        OpenLevel(level);
        AnswerRightly();
    }
    const double byTablet = StoredProgress();

    // The phone knows of one win besides its own, and works out less than the tablet stored.
    UseDevice("phone");
    GoOffline();
    OpenLevel(3);
    AnswerRightly();
    EXPECT_TRUE(log.Contains("✅ [UpdateChapterProgress] Progress for chapter unit-1 updated: 37.5%"));
    Deliver({"phone"});
    EXPECT_EQ(StoredWins().size(), 4);
    EXPECT_EQ(StoredProgress(), byTablet) << "the next win online works out all four";
}
