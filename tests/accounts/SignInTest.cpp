/*
 * Drives the login screen of a running app against a test server and checks what the student reads
 * and whether she ends up signed in. The fixture registers one student and opens the login screen
 * before each test; the tests then fill in the form, bend the server, her record or the line, and
 * log in. Most refusals go through one shared check, which also demands that nobody is left signed
 * in.
 */
#include "accounts/AccountsTest.h"
#include "accounts/signin/FirstLoginLookup.h"
#include "accounts/signin/LoginManager.h"
#include "shell/widgets/StatusColors.h"

using testing::IsEmpty;

namespace {

class SigningIn : public AccountsTest {
protected:
    SigningIn() {
        uid = AddStudent("Ada Lovelace", studentEmail, "2026000001");
        Open(SceneName::login);
    }

    // The button must be enabled again, or a refused student could not retry. The text is attached
    // to the failures so that a loop over cases tells which one failed.
    void ExpectRefusal(const QString& text) {
        EXPECT_EQ(TextOf("feedbackText"), text);
        EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error) << text;
        EXPECT_TRUE(IsEnabled("loginButton")) << text;
        EXPECT_FALSE(IsSignedIn()) << text;
    }
};

TEST_F(SigningIn, AdmitsAnActivePlayerPastRecordsThatDecideNothing) {
    // One class has no record of hers and the other a deleted one; neither may settle the login in
    // place of the record at StudentPath().
    server.Import({{"classes/a", {}},
                   {"classes/b", {}},
                   {"classes/b/students/" + uid, {{"status", "deleted"}, {"isActive", nullptr}, {"role", "Guest"}}}});
    // Status and role must count whatever their case: other tests write "active" and "Player".
    server.Merge(StudentPath(), {{"status", "ACTIVE"}, {"role", "player"}});
    Review("login");
    Type("emailInput", " Ada@Example.org ");
    Type("passwordInput", " " + studentPassword + " ");
    Press(Qt::Key_Return);
    WaitForScene(SceneName::menu);
    EXPECT_EQ(GetServices().auth.CurrentUid(), uid);
}

TEST_F(SigningIn, SaysWhatIsWrongWithTheCredentials) {
    const std::tuple<QString, QString, QString> cases[] = {
        {studentEmail, "  ", "Please fill in all fields."},
        {"Ada <ada@example.org>", studentPassword, "Please enter a valid email address."},
        {"nobody@example.org", studentPassword, noRegistrationText},
        {"a/b@example.org", studentPassword, "Failed to verify account. Please try again."},
        {studentEmail, "wrong-password", "Incorrect password. Please try again."},
    };
    for (const auto& [email, password, refusal] : cases) {
        LogIn(email, password);
        ExpectRefusal(refusal);
    }
    Review("login-refused");

    // The form still holds the wrong password of the last case, so these taps are wrong attempts 2
    // to 11 and pass the server's limit of ten in a row.
    for (int attempt = 0; attempt < 10; ++attempt) Tap("loginButton");
    ExpectRefusal("Too many failed attempts. Please try again later.");
    // Being disabled must be reported rather than the lock that the taps have just caused, even
    // with the right password.
    server.SetDisabled(studentEmail, true);
    LogIn(studentEmail, studentPassword);
    ExpectRefusal("This account has been disabled. Please contact administrator.");
}

TEST_F(SigningIn, ABusyServerIsNoLockOut) {
    server.Restart({"--password-backlog", "0"});  // It takes no password work at all.
    // Ten refusals would be enough for a lock if they counted as wrong passwords; the login after
    // the loop must still be admitted.
    for (int attempt = 0; attempt < 10; ++attempt) {
        LogIn(studentEmail, studentPassword);
        ExpectRefusal("The server is busy. Please try again in a moment.");
    }
    Review("login-busy");
    server.Restart();
    LogIn(studentEmail, studentPassword);
    WaitForScene(SceneName::menu);
}

TEST_F(SigningIn, AnAccountThatTheClassDoesNotAdmitEndsSignedOut) {
    const std::pair<Fields, QString> cases[] = {
        {{{"status", "active"}, {"isActive", false}, {"role", "Player"}}, noRegistrationText},
        {{{"status", "active"}, {"isActive", true}, {"role", "Teacher"}}, "Invalid Credentials."},
        {{{"status", "deleted"}, {"isActive", true}, {"role", "Player"}}, noRegistrationText},
        {{{"role", "Player"}}, noRegistrationText},
    };
    for (const auto& [record, refusal] : cases) {
        server.Set(StudentPath(), record);
        LogIn(studentEmail, studentPassword);
        ExpectRefusal(refusal);
    }
}

TEST_F(SigningIn, LosingTheServerHalfwayEndsSignedOut) {
    Type("emailInput", studentEmail);
    Type("passwordInput", studentPassword);
    TapAndCutOnceSignedIn("loginButton");
    ExpectRefusal("Login failed. Please try again.");
}

TEST_F(SigningIn, CannotBeLeftHalfwaySignedIn) {
    Type("emailInput", studentEmail);
    Type("passwordInput", studentPassword);
    TapWithoutWaiting("loginButton");
    // Only events are processed here, no frames, so the test goes on while the sign-in exists but
    // the login has not finished.
    ASSERT_TRUE(ProcessEventsUntil([this] { return IsSignedIn(); }));
    EXPECT_FALSE(IsEnabled("registerButton"));
    GetEngine().AnnounceQuit();
    Launch();
    EXPECT_FALSE(IsSignedIn());
}

TEST_F(SigningIn, StaysSignedInWhenTheMenuCannotBeLoaded) {
    BehaviourOf<LoginManager>().menuSceneName = "NoSuchScene";
    LogIn(studentEmail, studentPassword);
    EXPECT_EQ(TextOf("feedbackText"), "Login successful but failed to load menu. Please restart.");
    EXPECT_TRUE(IsSignedIn());
}

TEST_F(SigningIn, DoesNothingWithoutItsServices) {
    // Options are read when Launch() builds the app, so the one opened by the fixture has to be
    // replaced.
    options.server = "not an address";
    Launch();
    Open(SceneName::login);
    EXPECT_EQ(TextOf("feedbackText"), "Error initializing system. Please restart the application.");
    LogIn(studentEmail, studentPassword);
    ExpectRefusal("System not ready. Please restart the application.");
    // Both buttons give the same refusal; without clearing the text, the one left by the login
    // would pass for the second.
    Find("feedbackText").As<Label>().SetText({});
    Tap("forgotPasswordButton");
    ExpectRefusal("System not ready. Please restart the application.");
}

TEST_F(SigningIn, ForgotPasswordAsksForTheResetMail) {
    Tap("forgotPasswordButton");
    EXPECT_EQ(TextOf("feedbackText"), "Please enter your email first.");
    Review("login-hint");
    Type("emailInput", "nobody@example.org");
    Tap("forgotPasswordButton");
    EXPECT_EQ(TextOf("feedbackText"), "Error sending reset email.");
    EXPECT_THAT(mail.Requests(), IsEmpty());

    Type("emailInput", " Ada@example.org ");
    Tap("forgotPasswordButton");
    EXPECT_EQ(TextOf("feedbackText"), "Password reset email sent! Check your inbox/spam.");
    EXPECT_EQ(ColorOf("feedbackText"), StatusColor::brightSuccess);
    EXPECT_TRUE(mail.AwaitRequest().body.contains(studentEmail.toUtf8()));
}

TEST_F(SigningIn, TheEyeShowsAndHidesThePassword) {
    Type("passwordInput", "secret");
    // Moves the focus away, so that the check below proves that the eye gives it back to the
    // password field.
    Tap("emailInput");
    Tap("passwordInput/eye");
    EXPECT_EQ(Find("passwordInput").Read("displayText"), "secret");
    EXPECT_EQ(Find("passwordInput/eye").Read("glyph"), "visibility_off");
    EXPECT_TRUE(Find("passwordInput").Item()->hasActiveFocus());
    Tap("passwordInput/eye");
    EXPECT_NE(Find("passwordInput").Read("displayText"), "secret");
    EXPECT_EQ(Find("passwordInput/eye").Read("glyph"), "visibility");
}

}  // namespace
