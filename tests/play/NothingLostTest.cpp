/*
 * Checks that a win reaches the server exactly once, whatever interrupts it. Three tests submit
 * the lesson's last answer with the replies held, then leave the screen, close the app or cut the
 * connection, and expect the same stored result. The fourth plays a lesson offline and restarts
 * the app around the moment when the queued writes go out.
 */
#include "play/PlayFixture.h"

using testing::ElementsAre;

class NothingLost : public PlayFixture {
protected:
    NothingLost() { StoreResult("first-steps", "pretest"); }

    void OpenTheLevelList() {
        OpenChapter("First Steps");
        OpenLevels("Hello, C++!");
    }

    /// Submits the answer that completes the lesson; no frame runs after it.
    void SubmitTheLastLevel() {
        // Three stored wins unlock the fourth level, and its win then completes the lesson.
        StoreWins("unit-1", "hello", 3);
        OpenTheLevelList();
        StartLevel(4);
        Enter(RightAnswer());
        // Held only now, because opening the level needs replies of its own.
        HoldReplies();
        TapWithoutWaiting("submitButton");
    }

    void ExpectTheLastWinStored() {
        // 20 coins for the win and 50 for the completed lesson.
        EXPECT_EQ(StoredBalances(), "70/50");
        EXPECT_EQ(StoredWins().mid(3), QStringList{"hello-4:3"});
        EXPECT_EQ(StoredProgress(), 50);
    }
};

TEST_F(NothingLost, WhenTheScreenIsLeftInTheFrameAfterAWin) {
    SubmitTheLastLevel();
    GetEngine().Scenes().Load(SceneName::topics);
    Step();
    ASSERT_EQ(CurrentScene(), SceneName::topics);
    // Proves that the win was still unsaved when its screen went away.
    EXPECT_EQ(StoredBalances(), "/");
    ReleaseReplies();
    ExpectTheLastWinStored();
}

TEST_F(NothingLost, WhenTheAppIsClosedRightAfterAWin) {
    SubmitTheLastLevel();
    const Future<> quit = app->Quit();
    proxy.Restore();
    ASSERT_TRUE(ProcessEventsUntil([&] {
        // Quitting needs frames to finish its work, and here the test has to run them.
        GetServices().frames.RunFrame();
        return quit.IsDone();
    }));
    // The app is gone before the check, so what is stored must have been sent before `quit` was
    // done.
    app.reset();
    ExpectTheLastWinStored();
}

TEST_F(NothingLost, WhenTheConnectionBreaksUnderAWin) {
    SubmitTheLastLevel();
    proxy.Cut();
    WaitUntil([&] { return IsEnabled("winNextLevelButton"); }, "the win to be queued");
    GoOnline();
    ExpectTheLastWinStored();
}

TEST_F(NothingLost, LevelsSeenBeforeArePlayedOfflineAndTheirRewardsArriveOnce) {
    OpenTheLevelList();
    StartLevel(1);
    AnswerRightly();
    Tap("winHomeButton");

    GoOffline();
    Launch();
    OpenTheLevelList();
    StartLevel(1);
    Tap("hintButton");
    for (int level = 0; level < 4; ++level) WinAndGoOn();
    EXPECT_TRUE(IsShown("congratsPanel"));
    // 20 from the online win, less 10 for the hint, plus 4 × 20 for the wins and 50 for the
    // lesson.
    EXPECT_EQ(TextOf("coinsText"), "140");
    EXPECT_EQ(StoredBalances(), "20/50");

    // The app is killed twice: with its writes still queued, and after they have gone out.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "with the writes still queued" : "after they have gone out");
        Launch();
        GoOnline();
        WaitUntil([&] { return StoredProgress() == 50; }, "the queued writes");
        OpenTheLevelList();
        EXPECT_THAT(Unlocked("levelButton"), ElementsAre(true, true, true, true));
        // The same after both starts: writes sent a second time would have raised the balance.
        EXPECT_EQ(StoredBalances(), "140/250");
        EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3", "hello-2:3", "hello-3:3", "hello-4:3"));
    }
}
