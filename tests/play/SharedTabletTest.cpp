/*
 * Lets students sign out and others sign in on one device while a win is still being saved, is
 * queued offline, or waits behind another save. The win must reach the record of the student who
 * earned it, once and in full, and the device must keep no balance of hers. Two tests repeat the
 * same win and sign out one reply later each time, until the save ends before the sign-out. The
 * server helpers read the student in `uid`, so the tests switch it to look at someone else's
 * record.
 */
#include "play/PlayFixture.h"
#include "support/FullDisk.h"

using testing::ElementsAre;

/// Students who take turns on one device.
class SharedTablet : public PlayFixture {
protected:
    SharedTablet() { StoreResult("first-steps", "pretest"); }

    void OpenTheLevelList() {
        OpenChapter("First Steps");
        OpenLevels("Hello, C++!");
    }

    // Hides the base method so that a newcomer starts with the same pretest result as Ada. Without
    // it, the progress of two students after the same win would differ.
    void SignInAnother(const QString& name) {
        ClassTest::SignInAnother(name);
        StoreResult("first-steps", "pretest");
    }

    /// Her rewards, completed levels and progress on the server.
    [[nodiscard]] QString StoredWinOf(QString student) {
        // The helpers below build their paths from `uid`, so it is swapped for the reading and put
        // back before returning.
        const QString signedIn = std::exchange(uid, student);
        const QString stored = Format("{0} {1} {2}%", StoredBalances(), StoredWins().join(','),
                                      server.Get(StudentPath("chapterProgress/unit-1")).value_or(Fields())["progress"]);
        uid = signedIn;
        return stored;
    }

    /// A new student wins a level, and is signed out after `replies` of its save's replies. True when the save had
    /// ended by then.
    bool SignOutDuringAWin(int replies, NextStudent next = NextStudent::AfterOddReplies) {
        // The number in the name makes a new student for each round, so no round starts with the
        // wins of an earlier one.
        SignInAnother(Format("Ada {0}", replies));
        OpenTheLevelList();
        StartLevel(1);
        Enter(RightAnswer());
        // The panel lets the student go on once the win is saved.
        return SignOutDuringASave(
            replies, [&] { TapWithoutWaiting("submitButton"); },
            [&] { return IsShown("winNextLevelButton") && IsEnabled("winNextLevelButton"); }, "bob@example.org", next);
    }
};

TEST_F(SharedTablet, ASignOutAtAnyStepOfAWinOnASlowLineLosesNothingAndWritesNothingAsAnother) {
    const QString bob = AddStudent("Bob Babbage", "bob@example.org", "2026999999");
    // Taken before the first round, to show at the end that no save of another student touched
    // Bob's record.
    const Fields bobsRecord = Stored(classPath + "/students/" + bob);
    QStringList outcomes;
    // There is no fixed bound, since the number of replies a save needs is not known here. The
    // first round whose save ends before the sign-out is the last one.
    for (int replies = 0;; ++replies) {
        const bool wasSaved = SignOutDuringAWin(replies);
        outcomes << StoredWinOf(uid);
        // -1 is the default that LocalBalances passes for a missing key, so this means that
        // neither balance is stored, not that it is zero.
        EXPECT_EQ(LocalBalances(), "-1/-1") << "a save that outlived its student keeps no balance on the device";
        // Some rounds end with the next student signed in and some with nobody, and the next round
        // must start signed out.
        if (GetServices().auth.CurrentUser()) SignOut();
        if (wasSaved) break;
    }
    // At least three rounds must have cut the save short, or the comparison below would prove
    // little.
    ASSERT_GT(outcomes.size(), 3) << "the save took one step";
    // The last round saved without interruption, so its outcome is the measure for the interrupted
    // ones.
    for (const QString& outcome : outcomes) EXPECT_EQ(outcome, outcomes.last());
    EXPECT_EQ(Stored(classPath + "/students/" + bob), bobsRecord);
    EXPECT_FALSE(server.Get(classPath + "/students/" + bob + "/chapterProgress/unit-1"));
    // What a save reads and writes after the sign-out is hers, and nothing of it is refused.
    EXPECT_THAT(log.Lines(Log::Level::Error).filter("refused"), testing::IsEmpty());
    EXPECT_THAT(log.Lines(Log::Level::Error).filter("signed out"), testing::IsEmpty());
}

TEST_F(SharedTablet, TheNextStudentSignedInAtAnyStepOfAWinKeepsNoBalanceOfTheOneWhoLeft) {
    AddStudent("Bob Babbage", "bob@example.org", "2026999999");
    for (int replies = 0;; ++replies) {
        // Here the next student is signed in whenever the balances are read, so a late write of
        // the former student's would show up as his.
        const bool wasSaved = SignOutDuringAWin(replies, NextStudent::Always);
        EXPECT_EQ(LocalBalances(), "-1/-1") << "after " << replies << " replies";
        SignOut();
        if (wasSaved) break;
    }
}

TEST_F(SharedTablet, AnOfflineWinReachesTheServerOnceWhileTheNextStudentPlays) {
    const QString ada = uid;
    OpenTheLevelList();
    StartLevel(1);
    AnswerRightly();
    Tap("winHomeButton");
    // Her state after one delivered win serves twice: to show that the offline win has not arrived
    // yet, and as the measure for Bob's first win.
    const QString afterOneWin = StoredWinOf(ada);

    GoOffline();
    OpenTheLevelList();
    StartLevel(2);
    AnswerRightly();
    Tap("winHomeButton");
    SignOut();
    EXPECT_EQ(StoredWinOf(ada), afterOneWin);
    EXPECT_EQ(LocalBalances(), "-1/-1") << "hers go with her";

    GoOnline();
    SignInAnother("Bob Babbage");
    OpenTheLevelList();
    StartLevel(1);
    AnswerRightly();
    Tap("winHomeButton");
    // Her writes go out while Bob is signed in, so the delivery must not depend on who uses the
    // device now.
    WaitUntil([&] { return IsAllDelivered(); }, "her queued writes");

    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3"));
    EXPECT_EQ(StoredWinOf(uid), afterOneWin) << "Bob's first win is worth what hers was";
    EXPECT_EQ(LocalBalances(), StoredBalances());
    // From here on the stored values are Ada's again: two wins with all lives, 2 * 20 coins and 2
    // * 50 XP.
    uid = ada;
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3", "hello-2:3"));
    EXPECT_EQ(StoredBalances(), "40/100");
    EXPECT_GT(StoredProgress(), 0);

    // A new start reads the queue from the disk again. A win that was still in it would be paid
    // twice and give 60/150.
    Launch();
    WaitUntil([&] { return IsAllDelivered(); }, "nothing more");
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3", "hello-2:3"));
    EXPECT_EQ(StoredBalances(), "40/100");
    EXPECT_THAT(log.Lines(Log::Level::Error), testing::IsEmpty());
}

TEST_F(SharedTablet, AWinWhoseSaveBeginsAfterItsStudentHasSignedOutAddsNothingToTheDevicesBalances) {
    GiveCoins(100);
    OpenTheLevelList();
    StartLevel(1);
    // With the replies held, the hint's save cannot finish, and the win's save queues up behind it
    // until after the sign-out.
    HoldReplies();
    Tap("hintButton");
    Enter(RightAnswer());
    TapWithoutWaiting("submitButton");
    Settle();
    ASSERT_EQ(LocalBalances(), "100/0") << "the win's save waits behind the hint's";
    SignOut();
    ReleaseReplies();
    WaitUntil([&] { return IsAllDelivered(); }, "her saves");
    EXPECT_EQ(LocalBalances(), "-1/-1");
    // Both saves still reach her record: 100 - 10 for the hint + 20 for the win.
    EXPECT_EQ(StoredBalances(), "110/50");
}

TEST_F(SharedTablet, AnOfflineWinOfAStudentWhoSignsOutOnAFullDiskArrivesAfterARestart) {
    const QString ada = uid;
    OpenTheLevelList();
    StartLevel(1);
    AnswerRightly();
    Tap("winHomeButton");
    GoOffline();
    OpenTheLevelList();
    StartLevel(2);
    AnswerRightly();
    Tap("winHomeButton");
    Open(SceneName::profileSettings);
    // The app is also torn down inside the callback, so it gets no chance to write its files once
    // there is room again.
    OnAFullDisk([&] {
        Tap("logoutButton");
        WaitForScene(SceneName::login);
        // A battery that runs out, before there is room again.
        app.reset();
    });

    // Before the line is back.
    Launch();
    EXPECT_FALSE(GetServices().auth.CurrentUser()) << "the sign-out holds";
    // The line comes back only after the check above, so the sign-out must have held from what was
    // on the device alone.
    GoOnline();
    WaitUntil([&] { return IsAllDelivered(); }, "her queued win");
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3", "hello-2:3"));
    EXPECT_EQ(server.SignInsOf(ada), 0);
}
