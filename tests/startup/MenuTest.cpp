/*
 * Checks what a press on the play button does to the student's last active time, and how the menu
 * leads to its panels and neighbouring scenes. The time goes to the server when it can be reached;
 * otherwise it is cached in the settings and sent after a reconnection. The tests bring this about
 * with two separate switches: the device's own view of the network, and a proxy that can cut the
 * connection or hold back replies.
 */
#include "app_support/ClassTest.h"

namespace {

class LastActive : public ClassTest {
protected:
    void SetUp() override { SignIn(); }

    /// Returns the time of the press.
    Timestamp Play() {
        Open(SceneName::menu);
        // Read before the tap, because the stored time must be that of the press and not of the
        // scene change 0.6 seconds later.
        const QDateTime now = device.clock.Now();
        TapWithoutWaiting("playButton");
        Wait(0.4);
        EXPECT_TRUE(IsShown("firstDot"));
        // All three buttons are off while the dots show, so a second press cannot start anything
        // else.
        EXPECT_FALSE(IsEnabled("playButton") || IsEnabled("aboutButton") || IsEnabled("settingsButton"));
        Wait(0.2);
        EXPECT_EQ(CurrentScene(), "GameScene");
        return Timestamp::FromDateTime(now);
    }

    QString Cached() const { return GetServices().settings.GetString("lastActiveDateCache"); }
};

TEST_F(LastActive, AnOnlinePlayWritesNowAndDropsAnOlderCachedTime) {
    // A record of the same user in another class shows that the time is written to the student's
    // own class alone.
    const QString laterClass = "classes/later/students/" + uid;
    server.Import({{"classes/later", {}}, {laterClass, {}}});
    // This older time has to go once a newer one is stored, or a later sync could put it back.
    GetServices().settings.SetString("lastActiveDateCache", "2020-01-01T00:00:00.0000000Z");

    const Timestamp played = Play();

    EXPECT_EQ(StoredStudent()["lastActiveDate"], played);
    EXPECT_FALSE(Stored(laterClass).contains("lastActiveDate"));
    EXPECT_EQ(Cached(), "");
    EXPECT_TRUE(sounds.contains("start-click"));
}

TEST_F(LastActive, AnOfflinePlayIsCachedAndSyncedOnceWhenTheNetworkReturns) {
    GoOffline();
    const Timestamp played = Play();
    // The app starts anew here, so the cached time must have reached the settings and not just
    // memory.
    Launch();
    EXPECT_THAT(Cached().toStdString(), testing::MatchesRegex("[0-9-]{10}T[0-9:]{8}\\.[0-9]{7}Z"));
    EXPECT_FALSE(StoredStudent().contains("lastActiveDate"));

    Open(SceneName::menu);
    GoOnline();
    // This is about twice the 5.5 seconds the other tests allow for a sync, so a repeated one
    // would show in the log count.
    Wait(10.5);

    EXPECT_EQ(StoredStudent()["lastActiveDate"], played);
    EXPECT_EQ(Cached(), "");
    EXPECT_EQ(log.Count("Internet connection restored"), 1);
}

TEST_F(LastActive, ReconnectingDuringASlowPlayDoesNotBringTheOlderTimeBack) {
    GetServices().settings.SetString("lastActiveDateCache", "2020-01-01T00:00:00.0000000Z");
    device.network.SetReachable(false);
    Open(SceneName::menu);
    device.network.SetReachable(true);
    awaitsAnswers = false;
    // Replies held for 5.5 seconds leave time for the sync of the 2020 value to overlap with the
    // write of the press. Whichever is answered last, the newer time must remain.
    proxy.HoldReplies();
    const Timestamp played = Timestamp::FromDateTime(device.clock.Now());
    TapWithoutWaiting("playButton");
    Wait(5.5);
    proxy.Restore();
    awaitsAnswers = true;
    WaitForScene(SceneName::game);

    EXPECT_EQ(StoredStudent()["lastActiveDate"], played);
}

TEST_F(LastActive, TheTimeIsKeptWhileTheServerDoesNotAnswer) {
    // The device still believes it is online, so the write is tried, fails, and only then falls
    // back to the cache.
    proxy.Cut();
    const Timestamp played = Play();
    EXPECT_TRUE(log.Contains("⚠️ Online update failed, caching lastActiveDate"));

    // Going off and on again sets off a sync, which fails on the cut proxy; the cached time must
    // survive that failure.
    device.network.SetReachable(false);
    Open(SceneName::menu);
    device.network.SetReachable(true);
    Wait(5.5);

    EXPECT_TRUE(log.Contains("⚠️ Failed to sync cached lastActiveDate"));
    EXPECT_EQ(Timestamp::Parse(Cached()), played);
}

using Menu = AppTest;

TEST_F(Menu, SettingsLeadToTheCreditsAndTheAppSleepsAfterwards) {
    Open(SceneName::menu);
    Review("menu");
    Tap("settingsButton");
    WaitUntilShown("settingsPanel");
    Tap("musicButton");
    // The default of 1 makes a missing key fail too: the tap must really have stored 0.
    EXPECT_EQ(GetServices().settings.GetInt("MusicEnabled", 1), 0);
    Review("menu-settings");

    Tap("creditsButton");
    WaitUntilShown("creditsPanel");
    EXPECT_FALSE(IsShown("settingsPanel"));
    Review("menu-credits");
    Tap("closeButton");
    // Closing the credits leads back to the bare menu, not to the settings they were opened from.
    EXPECT_FALSE(IsShown("creditsPanel") || IsShown("settingsPanel"));
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

TEST_F(Menu, AboutShowsItsTextAfterAMomentAndUnfoldsIt) {
    Open(SceneName::menu);
    Tap("aboutButton");
    WaitUntil([&] { return CurrentScene() == "AboutScene"; });
    EXPECT_FALSE(IsShown("aboutScrollView"));
    Wait(1);
    Review("about");
    EXPECT_LT(Find("textMask").Height(), Find("aboutText").Height());

    Tap("readMoreButton");
    Wait(1);
    // Unfolded, the mask is taller than its text, so no line is cut off.
    EXPECT_GT(Find("textMask").Height(), Find("aboutText").Height());
    Review("about-unfolded");
    Tap("backButton");
    EXPECT_EQ(CurrentScene(), "MenuScene");
}

TEST_F(Menu, ThePlaceholdersOfferNavigation) {
    Open(SceneName::practice);
    Review("practice");
    Tap("leaderboardsTab");
    EXPECT_EQ(CurrentScene(), "LeaderboardsScene");
    Review("leaderboards");
    Tap("practiceTab");
    EXPECT_EQ(CurrentScene(), "PracticeScene");
    // Back leads to the menu although the last scene visited was the leaderboards.
    Tap("backButton");
    EXPECT_EQ(CurrentScene(), "MenuScene");
}

}  // namespace
