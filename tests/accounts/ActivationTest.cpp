/*
 * Takes a registered student through the first sign-in on the login screen: the temporary password
 * is given, a new one is chosen, and the pending record moves to a path under the account's uid.
 * FirstLogin puts the pending record and some progress on the test server and opens the screen.
 * The tests then drive the screen's inputs, often cutting the line between a request and its
 * answer, and read the server's records back. A test sets uid before it calls StoredStudent or
 * StudentPath, since the activated record is looked up by it.
 */
#include "accounts/AccountsTest.h"
#include "accounts/TemporaryPassword.h"
#include "accounts/signin/SignInChecks.h"
#include "data/StudentRecord.h"
#include "shell/widgets/StatusColors.h"

using testing::IsEmpty;

namespace {

class FirstLogin : public AccountsTest {
protected:
    FirstLogin() {
        // The second class gives the lookup more than one class to go through. One test puts
        // another record with the same address into it.
        server.Import({{"classes/another-class", {{"classCode", "OTHER"}}}, {pendingPath, pending}});
        // The keys of progress are paths relative to the student's record. Joined to pendingPath
        // they seed the server here, and joined by StudentPath they say what must stand under the
        // new account.
        for (const auto& [path, fields] : progress.asKeyValueRange()) server.Set(pendingPath + '/' + path, fields);
        Open(SceneName::login);
    }

    /// Chooses a new password on a slow line, and goes offline once `reached` holds on the server, with the answers to
    /// the activation's requests still on their way.
    void ActivateOnASlowLineUntil(const std::function<bool()>& reached) {
        LogIn(email, tempPassword);
        Type("newPasswordInput", "cobol1");
        Type("confirmPasswordInput", "cobol1");
        // The delay opens a gap in which the server has acted and the device has not yet heard of
        // it. Without it the line could hardly be cut inside the activation.
        proxy.DelayReplies(std::chrono::milliseconds(30));
        // Stays off when this method returns, so callers turn it on again before they call Settle.
        awaitsAnswers = false;
        TapWithoutWaiting("changePasswordButton");
        ASSERT_TRUE(ProcessEventsUntil([this] { return IsSignedIn(); }));
        // Read before `reached` is polled, because the callers' conditions look for the record
        // under this uid.
        uid = GetServices().auth.CurrentUid();
        // A failed ASSERT leaves only this method, not the test. Callers therefore wrap the call
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(ProcessEventsUntil(reached));
        GoOffline();
    }

    // For refusals on the panel where the new password is chosen. Those of the login panel appear
    // in feedbackText, which the tests read directly.
    void ExpectRefusal(const QString& text) {
        EXPECT_EQ(TextOf("changePassFeedbackText"), text);
        EXPECT_EQ(ColorOf("changePassFeedbackText"), StatusColor::error) << text;
    }

    // The initialisers run in order of declaration and before the constructor's body. pendingPath
    // and pending read email, and pending reads tempPassword too, so these two have to stay first.
    const QString email = "grace@example.org";
    const QString tempPassword = "Temp1234";
    const QString pendingPath = classPath + "/students/" + email;
    const Fields pending =
        StudentRecord::Pending("2026000002", "Grace Hopper", email, HashPassword(tempPassword), device.clock.Now());
    // Holds a chapter with a value, one at zero, a lesson with a field of its own and a lesson
    // with no fields. The empty one must still arrive as a record, since its existence is all it
    // has to show.
    const QMap<QString, Fields> progress{
        {"chapterProgress/unit-1", {{"progress", 12.5}}},
        {"chapterProgress/unit-1/lessonProgress/lesson-1", {}},
        {"chapterProgress/unit-1/lessonProgress/lesson-2", {{"note", "kept"}}},
        {"chapterProgress/unit-2", {{"progress", 0.0}}},
    };
};

TEST_F(FirstLogin, MovesTheRecordAndItsProgressToTheNewAccount) {
    // The capital letter and the spaces are deliberate. The address must find the record stored in
    // lower case, and " Temp1234 " must match the hash of "Temp1234".
    LogIn("Grace@example.org", " " + tempPassword + " ");
    EXPECT_FALSE(IsShown("loginPanel"));
    EXPECT_EQ(TextOf("changePassFeedbackText"), "Please create a new password for your account.");
    Review("activation");
    Type("newPasswordInput", " cobol1 ");
    Type("confirmPasswordInput", "cobol1");
    Press(Qt::Key_Enter);
    WaitForScene(SceneName::menu);

    uid = GetServices().auth.CurrentUid();
    Fields record = StoredStudent();
    // The time is not known beforehand, so only its type is checked. Taking it out lets the
    // remaining fields be compared as a whole, which also catches a field too many.
    EXPECT_TRUE(record.take("timestamp").IsTimestamp());
    Fields expected = pending;
    expected.remove("tempPassword");
    expected.insert(Fields{{"uid", uid}, {"status", "active"}, {"isActive", true}, {"firstLogin", false}});
    EXPECT_EQ(record, expected);
    // Each progress record has to be both written under the account and removed from under the
    // pending record, because deleting a record does not show that the records below it went too.
    for (const auto& [path, fields] : progress.asKeyValueRange()) {
        EXPECT_EQ(Stored(StudentPath(path)), fields) << path;
        EXPECT_FALSE(server.Get(pendingPath + '/' + path)) << path;
    }
    EXPECT_FALSE(server.Get(pendingPath));

    ASSERT_EQ(server.List("activity_logs").size(), 1);
    const Fields entry = server.List("activity_logs").first();
    EXPECT_EQ(entry["action"], "First login complete");
    EXPECT_EQ(entry["classCode"], "TAVIMO1");
    EXPECT_EQ(entry["performedBy"], uid);
    // Proves that " cobol1 " was trimmed before it became the password, and that it belongs to the
    // same account.
    EXPECT_EQ(Await(GetServices().auth.SignIn(email, "cobol1")).uid, uid);
}

TEST_F(FirstLogin, NeedsAPendingRecordAndItsTemporaryPassword) {
    // The changes are merged into one record and add up from case to case. The first differs from
    // the right password only in the case of a letter. In the third the empty tempPassword of the
    // second is still there, so the answer about an activated account comes before the one about
    // an incomplete setup. The fourth has to set firstLogin back to true to get to its number in
    // place of a hash.
    const std::pair<Fields, QString> cases[] = {
        {{{"tempPassword", HashPassword("temp1234")}}, "Incorrect temporary password."},
        {{{"tempPassword", ""}}, "Account setup incomplete. Please contact administrator."},
        {{{"firstLogin", false}},
         "Account already activated. Please use your regular password or contact administrator."},
        {{{"firstLogin", true}, {"tempPassword", 7}}, "Account setup incomplete. Please contact administrator."},
    };
    for (const auto& [change, refusal] : cases) {
        SCOPED_TRACE(Value(change));
        server.Merge(pendingPath, change);
        LogIn(email, tempPassword);
        EXPECT_EQ(TextOf("feedbackText"), refusal);
        EXPECT_FALSE(IsShown("changePasswordPanel"));
    }
}

TEST_F(FirstLogin, TakesTheRecordWhoseTemporaryPasswordItIsWhereTwoClassesHoldTheAddress) {
    // Written by another client into a class that sorts first, with a classmate's own temporary password.
    const QString otherPath = "classes/another-class/students/" + email;
    // Both records are pending under the same address, so only the hash tells them apart. A lookup
    // that stopped at the first class would hold Temp1234 against the hash of Joe12345 and refuse.
    server.Set(otherPath, StudentRecord::Pending("2026000009", "Joe Classmate", email, HashPassword("Joe12345"),
                                                 device.clock.Now()));
    LogIn(email, tempPassword);
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    uid = GetServices().auth.CurrentUid();
    EXPECT_EQ(StoredStudent()["name"], "Grace Hopper");
    EXPECT_EQ(StoredStudent()["status"], "active");
    EXPECT_FALSE(server.Get(pendingPath));
    EXPECT_EQ(Stored(otherPath)["name"], "Joe Classmate") << "the other record is left alone";
}

TEST_F(FirstLogin, RefusesABadPasswordAndAnEmailThatIsTaken) {
    LogIn(email, tempPassword);
    // Each case pins a trimming or an order of checks. A blank confirmation counts as empty, "abc"
    // against "xyz" is too short as well but is reported as a mismatch, and "cobol " has six
    // characters as typed but five once trimmed.
    const std::tuple<QString, QString, QString> cases[] = {
        {"cobol1", " ", "Please fill in all fields."},
        {"abc", "xyz", "Passwords do not match."},
        {"cobol ", "cobol ", "Password must be at least 6 characters long."},
    };
    for (const auto& [password, confirmation, refusal] : cases) {
        ChoosePassword(password, confirmation);
        ExpectRefusal(refusal);
    }
    EXPECT_FALSE(HasAccount(email));

    // The account has a password other than the one chosen below, so the activation cannot take it
    // for its own and must leave the pending record untouched.
    server.AddAccount(email, "someone-else's");
    ChoosePassword("cobol1", "cobol1");
    ExpectRefusal("Email is already in use. Please contact administrator.");
    EXPECT_EQ(server.List(classPath + "/students"), (QMap<QString, Fields>{{email, pending}}));
    EXPECT_THAT(server.List("activity_logs"), IsEmpty());
}

TEST_F(FirstLogin, ASecondTryGoesOnWithTheCreatedAccountAndThePasswordTypedLast) {
    LogIn(email, tempPassword);
    Type("newPasswordInput", "first-choice");
    Type("confirmPasswordInput", "first-choice");
    // The cut comes after the account was made and signed in to, but before the activation is
    // through. This leaves an account with "first-choice" as its password.
    uid = TapAndCutOnceSignedIn("changePasswordButton");
    ExpectRefusal("Account creation failed. Please try again.");
    EXPECT_FALSE(IsSignedIn());
    // Still offline, so this try fails at an earlier step than the last one and shows a different
    // text.
    Tap("changePasswordButton");
    ExpectRefusal("Failed to create account. Please try again.");

    GoOnline();
    Tap("backToLoginButton");
    LogIn(email, "first-choice");
    ChoosePassword("second-choice", "second-choice");
    WaitForScene(SceneName::menu);
    EXPECT_EQ(StoredStudent()["status"], "active");
    // The same uid shows that the second try went on with the first account instead of making
    // another.
    EXPECT_EQ(Await(GetServices().auth.SignIn(email, "second-choice")).uid, uid);
}

TEST_F(FirstLogin, SigningInWithTheChosenPasswordFinishesAnActivationThatWasLeft) {
    LogIn(email, tempPassword);
    Type("newPasswordInput", "cobol1");
    Type("confirmPasswordInput", "cobol1");
    uid = TapAndCutOnceSignedIn("changePasswordButton");
    ExpectRefusal("Account creation failed. Please try again.");
    GoOnline();
    // A newly opened screen holds nothing that was typed before, so the activation has to be
    // finished from the address and the chosen password alone.
    Open(SceneName::login);

    // No new password is asked for this time: the sign-in goes straight to the menu, with the
    // record and its progress moved and a single log entry written.
    LogIn(email, "cobol1");
    WaitForScene(SceneName::menu);
    EXPECT_EQ(GetServices().auth.CurrentUid(), uid);
    EXPECT_EQ(StoredStudent()["status"], "active");
    for (const auto& [path, fields] : progress.asKeyValueRange()) EXPECT_EQ(Stored(StudentPath(path)), fields) << path;
    EXPECT_FALSE(server.Get(pendingPath));
    EXPECT_EQ(server.List("activity_logs").size(), 1);
}

TEST_F(FirstLogin, AfterACutActivationTheTemporaryPasswordAsksForTheChosenOneAndCountsOnce) {
    LogIn(email, tempPassword);
    Type("newPasswordInput", "cobol1");
    Type("confirmPasswordInput", "cobol1");
    uid = TapAndCutOnceSignedIn("changePasswordButton");
    GoOnline();

    // On another device, which has no note of the activation.
    options.dataFolder = folder.filePath("other-device");
    // The app is started anew with the empty folder, so the folder must be set before this call.
    Launch();
    Open(SceneName::login);
    // Five tries that each counted twice would lock the account.
    for (int attempt = 0; attempt < 5; ++attempt) {
        SCOPED_TRACE(Format("attempt {0}", attempt + 1));
        LogIn(email, tempPassword);
        EXPECT_EQ(TextOf("feedbackText"), "Your account has been created. Please sign in with the password you chose.");
        EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
        EXPECT_FALSE(IsSignedIn());
    }
    Review("login-chosen-password");
    // Having given the temporary password here, the student may finish with their own.
    LogIn(email, "cobol1");
    WaitForScene(SceneName::menu);
    EXPECT_EQ(GetServices().auth.CurrentUid(), uid);
    EXPECT_EQ(StoredStudent()["status"], "active");
    EXPECT_FALSE(server.Get(pendingPath));
}

// The account's password alone does not give access to a pending record. Until the temporary
// password has been entered on this device, the sign-in is refused and ended, and the record stays
// as it was. Once it has been entered, the same account password completes the activation.
TEST_F(FirstLogin, AnAccountMadeByAnyoneElseForTheAddressTakesNothingOver) {
    const QString intruder = "not-grace";
    const QString intruderUid = server.AddAccount(email, intruder);
    LogIn(email, intruder);
    EXPECT_EQ(TextOf("feedbackText"),
              "To finish setting up your account, please sign in once with your temporary password.");
    EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
    Review("login-temporary-password-first");
    EXPECT_FALSE(IsSignedIn());
    EXPECT_FALSE(server.Get(classPath + "/students/" + intruderUid));
    EXPECT_EQ(Stored(pendingPath), pending);

    // Whoever knows the temporary password is the student who registered.
    LogIn(email, tempPassword);
    EXPECT_EQ(TextOf("feedbackText"), "Your account has been created. Please sign in with the password you chose.");
    LogIn(email, intruder);
    WaitForScene(SceneName::menu);
    uid = intruderUid;
    EXPECT_EQ(StoredStudent()["status"], "active");
}

TEST_F(FirstLogin, ARetryThatLosesTheLineWhileItSignsInToTheAccountSaysSo) {
    LogIn(email, tempPassword);
    Type("newPasswordInput", "cobol1");
    Type("confirmPasswordInput", "cobol1");
    // The account is made, but the answer is lost.
    proxy.HoldReplies();
    awaitsAnswers = false;
    TapWithoutWaiting("changePasswordButton");
    // Asks the server itself, since the device cannot know that the account exists while the
    // replies are held.
    ASSERT_TRUE(ProcessEventsUntil([this] { return HasAccount(email); }));
    GoOffline();
    awaitsAnswers = true;
    Settle();
    ExpectRefusal("Failed to create account. Please try again.");

    // The next try finds the address taken, and the line drops as it signs in to see whether the account is its own.
    GoOnline();
    proxy.DelayReplies(std::chrono::milliseconds(50));
    awaitsAnswers = false;
    // Taken before the tap, so that the first growth of the count is the answer that the address
    // is taken. The delay leaves time to hold the next reply, which answers the sign-in. HeldBytes
    // above zero then shows that the server has handled it while the device has heard nothing.
    const qint64 seen = proxy.ReplyBytes();
    TapWithoutWaiting("changePasswordButton");
    ASSERT_TRUE(ProcessEventsUntil([&] { return proxy.ReplyBytes() > seen; })) << "the address is taken";
    proxy.HoldReplies();
    ASSERT_TRUE(ProcessEventsUntil([&] { return proxy.HeldBytes() > 0; })) << "the sign-in is answered";
    GoOffline();
    awaitsAnswers = true;
    Settle();
    ExpectRefusal("Failed to create account. Please try again.");

    GoOnline();
    Tap("changePasswordButton");
    WaitForScene(SceneName::menu);
    // The creation's and the first sign-in's, which the device never saw, are ended once the line is back.
    uid = GetServices().auth.CurrentUid();
    WaitUntil([this] { return server.SignInsOf(uid) == 1; }, "her one sign-in");
    Await(GetServices().auth.Reload());
    EXPECT_EQ(GetServices().auth.CurrentUid(), uid) << "the server takes the device's sign-in";
}

// Fixes an order of writing: by the time the record reads "active", all progress must be there,
// because the cut may keep anything later from being written.
TEST_F(FirstLogin, AnActivationCutOnceItsRecordReadsActiveLeavesEveryProgressRecordBehindIt) {
    ASSERT_NO_FATAL_FAILURE(ActivateOnASlowLineUntil([this] {
        const auto record = server.Get(StudentPath());
        return record && record->value("status") == "active";
    }));
    awaitsAnswers = true;
    Settle();

    for (const auto& [path, fields] : progress.asKeyValueRange()) EXPECT_EQ(Stored(StudentPath(path)), fields) << path;
    // Goes by the course and not by the seeded progress, so lessons that the pending record never
    // had, such as those of unit-2, must have been added as well.
    for (const QString& chapter : server.List(coursePath).keys()) {
        EXPECT_EQ(server.List(StudentPath("chapterProgress/" + chapter + "/lessonProgress")).keys(),
                  server.List(coursePath + '/' + chapter + "/lessons").keys())
            << chapter;
    }
}

TEST_F(FirstLogin, ARetryAfterTheAnswerToTheCommitWasLostOpensTheMenu) {
    // The record's mere existence under the uid is the signal here: the move is done on the
    // server, and the device has yet to learn of it.
    ASSERT_NO_FATAL_FAILURE(ActivateOnASlowLineUntil([this] { return server.Get(StudentPath()).has_value(); }));
    awaitsAnswers = true;
    Settle();
    ExpectRefusal("Account creation failed. Please try again.");
    GoOnline();
    Tap("changePasswordButton");
    WaitForScene(SceneName::menu);
    EXPECT_EQ(StoredStudent()["status"], "active");
    EXPECT_FALSE(server.Get(pendingPath));
    // One entry and not two: the retry must recognise the finished move and not log it again.
    ASSERT_EQ(server.List("activity_logs").size(), 1);
    EXPECT_EQ(server.List("activity_logs").first()["performedBy"], uid);
}

TEST_F(FirstLogin, AnActivatedStudentWhoseLineDropsHearsNothingOfATemporaryPassword) {
    LogIn(email, tempPassword);
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    uid = GetServices().auth.CurrentUid();
    GetServices().auth.SignOut();
    Open(SceneName::login);

    // The line is cut in both rounds, and only what the device reports about its network differs.
    // Either way the student must get the general failure text, not one about a temporary
    // password, as the failed request says nothing about the record.
    for (const bool isReachable : {true, false}) {
        SCOPED_TRACE(isReachable ? "with the network up" : "without a network");
        proxy.Cut();
        device.network.SetReachable(isReachable);
        LogIn(email, "cobol1");
        EXPECT_EQ(TextOf("feedbackText"), loginFailedText);
        EXPECT_FALSE(IsSignedIn());
    }
    GoOnline();
    LogIn(email, "cobol1");
    WaitForScene(SceneName::menu);
}

TEST_F(FirstLogin, CompletesTheProgressRecordsThatACutRegistrationLeftOut) {
    // Takes away a whole chapter record and a single lesson record, while unit-1 and lesson-2 stay
    // to show that completing does not overwrite what is there.
    server.Delete(pendingPath + "/chapterProgress/unit-2");
    server.Delete(pendingPath + "/chapterProgress/unit-1/lessonProgress/lesson-1");
    LogIn(email, tempPassword);
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    uid = GetServices().auth.CurrentUid();

    EXPECT_EQ(Stored(StudentPath("chapterProgress/unit-1")), progress["chapterProgress/unit-1"]) << "kept as it was";
    EXPECT_EQ(Stored(StudentPath("chapterProgress/unit-1/lessonProgress/lesson-2")), (Fields{{"note", "kept"}}));
    for (const QString& chapter : server.List(coursePath).keys()) {
        const QString progressPath = "chapterProgress/" + chapter;
        EXPECT_TRUE(Stored(StudentPath(progressPath)).contains("progress")) << chapter;
        const QStringList lessons = server.List(coursePath + '/' + chapter + "/lessons").keys();
        EXPECT_EQ(server.List(StudentPath(progressPath + "/lessonProgress")).keys(), lessons) << chapter;
    }
    // unit-3 was never seeded, so this record can only come from the course's own list of chapters
    // and lessons.
    EXPECT_EQ(Stored(StudentPath("chapterProgress/unit-3/lessonProgress/lesson-1")), Fields());
}

TEST_F(FirstLogin, GivingUpAfterTheRecordHasGoneEndsSignedOut) {
    LogIn(email, tempPassword);
    // The panel is already open on a record that was found, so the activation is the first to
    // notice that there is nothing left to move.
    server.Delete(pendingPath);
    ChoosePassword("cobol1", "cobol1");
    ExpectRefusal("Account error. Please contact administrator.");
    Tap("backToLoginButton");
    EXPECT_TRUE(IsShown("loginPanel"));
    EXPECT_FALSE(IsSignedIn());
}

}  // namespace
