// Ada plays on her phone and on the class set's tablet, and either may be offline with an older copy of her record.
// What each device earned or spent reaches the server as that amount, whatever the other one did meanwhile.

#include "play/PlayFixture.h"

class TwoDevices : public PlayFixture {
protected:
    /// Goes on as Ada on one of her devices, each with its own cache and queue: the phone is where the test began.
    /// Offline, the device keeps the sign-in that it had.
    void UseDevice(const QString& name) {
        options.dataFolder = folder.filePath(name == "phone" ? "app" : name);
        Launch();
        if (device.network.IsReachable()) SignIn();
        ASSERT_EQ(GetServices().auth.CurrentUid(), uid) << name;
    }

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
