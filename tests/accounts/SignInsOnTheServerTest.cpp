/*
 * Counts the sign-ins that the server keeps for a student while the app logs in, signs out, loses
 * its line or is started again. The tests act on the screens, some with the line cut or the
 * replies held back, and then wait for the server's count, which may change only once the line is
 * back. As long as the device has a user, the same check also makes sure that its own sign-in
 * still works.
 */
#include "app_support/ClassTest.h"
#include "data/LocalBalances.h"
#include "data/SceneData.h"
#include "store_support/TestDevice.h"

namespace {

/// Ada's sign-ins as the server keeps them: after each step, none but the device's current one may still work.
class SignInsOnTheServer : public ClassTest {
protected:
    SignInsOnTheServer() { uid = AddStudent("Ada Lovelace", studentEmail, "2026000001"); }

    void LogIn(const QString& password) {
        Type("emailInput", studentEmail);
        Type("passwordInput", password);
        Tap("loginButton");
    }

    /// Waits until the server keeps `expected` sign-ins of hers, and checks that the device's own, if any, still works.
    void ExpectSignInsOnTheServer(int expected) {
        // The count is waited for, not read once, because the screen can be done before the server
        // has heard of a sign-out.
        WaitUntil([&] { return server.SignInsOf(uid) == expected; }, Format("{0} sign-ins of hers", expected));
        if (!GetServices().auth.CurrentUser()) return;
        Await(GetServices().auth.Reload());
        EXPECT_EQ(GetServices().auth.CurrentUid(), uid) << "the server takes the device's sign-in";
    }

    void SignOutOnTheSettingsScreen() {
        Open(SceneName::profileSettings);
        Tap("logoutButton");
        WaitForScene(SceneName::login);
    }
};

TEST_F(SignInsOnTheServer, ALoginSignsInOnceSoAMistypedPasswordCountsOnce) {
    Open(SceneName::login);
    // The server locks the account after ten wrong passwords in a row.
    for (int attempt = 1; attempt <= 9; ++attempt) {
        // If one login signed in twice, the fifth mistake would already make ten and the account
        // would be locked; counted once, nine leave the right password its try.
        LogIn("wrong-password");
        ASSERT_EQ(TextOf("feedbackText"), "Incorrect password. Please try again.") << "attempt " << attempt;
    }
    LogIn(studentPassword);
    WaitForScene(SceneName::menu);
    ExpectSignInsOnTheServer(1);

    SignOutOnTheSettingsScreen();
    ExpectSignInsOnTheServer(0);
    LogIn(studentPassword);
    WaitForScene(SceneName::menu);
    ExpectSignInsOnTheServer(1);
}

TEST_F(SignInsOnTheServer, ALoginThatLosesTheServerOnceSignedInLeavesNoneBehind) {
    Open(SceneName::login);
    Type("emailInput", studentEmail);
    Type("passwordInput", studentPassword);
    TapWithoutWaiting("loginButton");
    // Goes on as soon as the device holds a sign-in, before the login has finished, so that the
    // line breaks in between.
    ASSERT_TRUE(ProcessEventsUntil([this] { return GetServices().auth.CurrentUser().has_value(); }));
    GoOffline();
    Settle();
    EXPECT_EQ(TextOf("feedbackText"), "Login failed. Please try again.");
    EXPECT_FALSE(GetServices().auth.CurrentUser());

    GoOnline();
    ExpectSignInsOnTheServer(0);
}

TEST_F(SignInsOnTheServer, ALoginWhoseSignInReplyIsLostLeavesNoneBehind) {
    struct Case {
        const char* name;
        bool restarts = false;
    };
    for (const Case step : {Case{"the line is cut"}, Case{"the app stops before the reply", true}}) {
        SCOPED_TRACE(step.name);
        Open(SceneName::login);
        // A refused sign-in leaves nothing to end; and the line is open once it is answered.
        LogIn("wrong-password");
        ASSERT_EQ(TextOf("feedbackText"), "Incorrect password. Please try again.");
        // Requests still get through while their replies are held: the server comes to count one
        // sign-in that the app has not heard of.
        proxy.HoldReplies();
        Type("emailInput", studentEmail);
        Type("passwordInput", studentPassword);
        TapWithoutWaiting("loginButton");
        ASSERT_TRUE(ProcessEventsUntil([this] { return server.SignInsOf(uid) == 1; })) << "the server signs her in";
        // The new app must end a sign-in whose reply the old one never got, so what it needs for
        // that has to outlast the restart.
        if (step.restarts) Launch();
        GoOffline();
        if (!step.restarts) {
            Settle();
            EXPECT_EQ(CurrentScene(), SceneName::login);
        }
        EXPECT_FALSE(GetServices().auth.CurrentUser());

        GoOnline();
        ExpectSignInsOnTheServer(0);
        Open(SceneName::login);
        // A new login must survive the clean-up of the lost one, hence exactly one is expected.
        LogIn(studentPassword);
        WaitForScene(SceneName::menu);
        ExpectSignInsOnTheServer(1);
        // Back to none, because the next round takes a count of one as the sign that its own login
        // has arrived.
        SignOutOnTheSettingsScreen();
        ExpectSignInsOnTheServer(0);
    }
}

TEST_F(SignInsOnTheServer, ASignOutEndsItsSignInOnTheServerAlsoOfflineOrOnALineThatBreaks) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        bool restarts = false;
    };
    const Case cases[] = {
        {"online", [] {}},
        {"offline", [this] { GoOffline(); }},
        {"offline, and the app starts again", [this] { GoOffline(); }, true},
        {"the server out of reach", [this] { proxy.Cut(); }},
        {"the reply lost", [this] { proxy.DropReplies(); }},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        SignIn();
        ExpectSignInsOnTheServer(1);
        Open(SceneName::profileSettings);
        step.fault();
        Tap("logoutButton");
        // The login screen has to come up before the line is restored: signing out does not wait
        // for the server.
        WaitForScene(SceneName::login);
        if (step.restarts) Launch();
        GoOnline();
        ExpectSignInsOnTheServer(0);
    }
}

TEST_F(SignInsOnTheServer, ASignInThatTheServerEndsIsASignOut) {
    TestDevice otherDevice(server.Url());
    struct Case {
        const char* name;
        std::function<void(const QString& email)> end;
        /// Those of her other devices.
        int signInsLeft;
    };
    // The device that changes the password keeps its sign-in, hence one is left in the second
    // case.
    const Case cases[] = {
        {"the teacher disables the account", [&](const QString& email) { server.SetDisabled(email, true); }, 0},
        {"the password is changed on another device",
         [&](const QString& email) {
             Await(otherDevice.Auth().SignIn(email, studentPassword));
             Await(otherDevice.Auth().ChangePassword("difference-engine"));
         },
         1},
    };
    Launch();
    int students = 0;
    for (const bool isOffline : {false, true}) {
        for (const Case& step : cases) {
            SCOPED_TRACE(Format("{0}{1}", step.name, isOffline ? ", while the device is offline" : ""));
            // Each round spoils its account, by disabling it or changing the password, so it gets
            // a student of its own, Ada 1 to Ada 4.
            SignInAnother(Format("Ada {0}", ++students));
            Open(SceneName::menu);
            SceneData::chapter = "unit-1";
            GetServices().settings.SetInt(LocalBalances::coinsKey, 120);
            GetServices().settings.SetInt(LocalBalances::xpKey, 50);

            if (isOffline) GoOffline();
            // Offline, this happens unseen by the device, which can learn of it only after
            // GoOnline().
            step.end(GetServices().auth.CurrentUser()->email);
            if (isOffline) GoOnline();
            WaitForScene(SceneName::login);
            Settle();
            EXPECT_EQ(TextOf("feedbackText"), "Session expired. Please log in again.");
            if (students == 1) Review("login-session-expired");
            EXPECT_FALSE(GetServices().auth.CurrentUser());
            EXPECT_FALSE(GetServices().settings.HasKey(LocalBalances::coinsKey));
            EXPECT_FALSE(GetServices().settings.HasKey(LocalBalances::xpKey));
            EXPECT_EQ(SceneData::chapter, "");
            ExpectSignInsOnTheServer(step.signInsLeft);
        }
    }
}

}  // namespace
