/*
 * Checks what the first seconds of the app lead to. The splash screen shows a toast that depends
 * on the session, the network and the server's address, and then opens the sign-in, the slides or
 * the menu. The slides in turn lead to the sign-in and record that the app has been launched.
 */
#include "app_support/ClassTest.h"

namespace {

using StartUp = ClassTest;

TEST_F(StartUp, TheToastTellsTheSessionAndTheFittingScreenFollows) {
    const QString address = options.server;
    const struct {
        bool isSignedIn;
        bool isReachable;
        QString server;
        QString toast;
        QString scene;
    } cases[] = {
        {false, true, address, "🔐 No session found. Please log in.", "Slides"},
        {false, false, address, "⚠️ Offline guest mode enabled.", "LoginScene"},
        {false, true, "nowhere", "⚠️ Offline guest mode enabled.", "LoginScene"},
        {true, true, address, "✅ You are logged in. Welcome back!", "MenuScene"},
        {true, false, address, "📴 Offline mode: Using cached session.", "MenuScene"},
    };
    for (const auto& start : cases) {
        SCOPED_TRACE(start.toast);
        options.server = start.server;
        device.network.SetReachable(start.isReachable);
        Launch();
        // The account is made once, at the first signed-in row, which needs a reachable server.
        // The guest rows must come first, as the session outlasts each later launch; the second
        // launch starts with that session remembered.
        if (start.isSignedIn && uid.isEmpty()) {
            SignIn();
            Launch();
        }
        GetEngine().Scenes().Load(SceneName::splash);
        Wait(1.5);
        // Half full after 1.5 seconds, so the bar takes three seconds in all.
        EXPECT_NEAR(Find("loadingBar").As<Slider>().Value(), 0.5, 0.03);
        EXPECT_FALSE(IsShown("toastText"));
        Wait(2.9);
        EXPECT_EQ(TextOf("toastText"), start.toast);
        // True for the first row alone, so one picture is taken and not five.
        if (&start == cases) Review("splash");
        Wait(0.2);
        EXPECT_EQ(CurrentScene(), start.scene);
    }
    // Only the row with the unusable address may log this; being offline does not make the
    // services unready.
    EXPECT_EQ(log.Count("The services are not ready: The server's address"), 1);
    EXPECT_EQ(sounds.count("splash"), std::ssize(cases));
}

using Onboarding = AppTest;

TEST_F(Onboarding, NextLeadsThroughTheSlidesToTheSignIn) {
    Open(SceneName::slides);
    for (const QString slide : {"firstSlide", "secondSlide", "thirdSlide"}) {
        SCOPED_TRACE(slide);
        EXPECT_TRUE(IsShown(slide));
        EXPECT_EQ(FindAll("nextButton").size(), 1);
        // The mark is still missing on the last slide, so leaving halfway shows the slides again.
        EXPECT_FALSE(GetServices().settings.HasKey("hasLaunched"));
        Review(slide);
        Tap("nextButton");
        Wait(0.4);
    }
    EXPECT_EQ(CurrentScene(), "LoginScene");
    EXPECT_EQ(GetServices().settings.GetInt("hasLaunched"), 1);
}

TEST_F(Onboarding, EveryPressCountsAndSkipEndsAtOnce) {
    Open(SceneName::slides);
    TapWithoutWaiting("nextButton");
    Wait(0.2);
    EXPECT_TRUE(IsShown("firstSlide"));
    // The second press comes while the first slide is still showing, and it must count as well:
    // two presses end on the third slide.
    TapWithoutWaiting("nextButton");
    Wait(0.4);
    EXPECT_TRUE(IsShown("thirdSlide"));

    TapWithoutWaiting("skipButton");
    // Skipping takes effect within one step, without the 0.4 seconds given to a change of slides.
    Step();
    EXPECT_EQ(CurrentScene(), "LoginScene");
    EXPECT_EQ(GetServices().settings.GetInt("hasLaunched"), 1);
}

}  // namespace
