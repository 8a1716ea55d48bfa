/*
 * Checks the password rules and what a student can do to her account in the settings: change the
 * password, delete the account and sign out. The fixture opens the settings for a signed-in
 * student, and the tests compare the screen's messages with the server's record and with real
 * sign-ins. Tests that end the session first leave traces in memory and in the settings, then
 * expect both to be gone.
 */
#include "accounts/settings/SettingsRules.h"
#include "data/LevelData.h"
#include "data/SceneData.h"
#include "profile/ProfileFixture.h"

namespace {

TEST(PasswordPolicy, NeedsEightCharactersOfAllFourKinds) {
    // A space and € count as special characters, and letters and digits may come from any script:
    // "Äöüßéè٣€" has exactly eight characters, with ٣ as its digit.
    for (const char* valid : {"Abcdef1!", "Abc def1", "Äöüßéè٣€"}) EXPECT_TRUE(IsValidPassword(valid)) << valid;
    // Each entry breaks one rule: seven characters, no capital, no small letter, no digit, no
    // special character. The last one shows that a letter without case does not pass as a special
    // character.
    for (const char* invalid : {"Abcde1!", "abcdefg1!", "ABCDEFG1!", "Abcdefgh!", "Abcdefgh1", "Abcdefg1字"}) {
        EXPECT_FALSE(IsValidPassword(invalid)) << invalid;
    }
}

class Account : public SettingsFixture {
protected:
    // The base signs in and stores the avatar first, because the settings screen loads that record
    // when it opens.
    void SetUp() override {
        SettingsFixture::SetUp();
        OpenSettings();
    }

    void SubmitPasswords(const QString& current, const QString& next, const QString& confirmation) {
        Type("currentPasswordInput", current);
        Type("newPasswordInput", next);
        Type("confirmNewPasswordInput", confirmation);
        Press(Qt::Key_Return);
    }

    void LeaveTraces() {
        // The static fields live as long as the process and the setting lives on the disk, so a
        // sign-out has to clear both kinds.
        SceneData::chapter = LevelData::levelChapterId = "unit-1";
        GetServices().settings.SetString("lastActiveDateCache", "2026-01-01T00:00:00.0000000Z");
        GetServices().settings.Save();
    }

    void ExpectSignedOutWithoutTraces() {
        WaitForScene(SceneName::login);
        // This comes before the new start, so that it sees what the sign-out itself cleared. The
        // joined text is empty only if both fields are.
        EXPECT_EQ(SceneData::chapter + LevelData::levelChapterId, "");
        // Starting again shows that the session and the setting are gone from the stored data too,
        // not just from the running app.
        Launch();
        EXPECT_FALSE(GetServices().auth.CurrentUser());
        EXPECT_FALSE(GetServices().settings.HasKey("lastActiveDateCache"));
    }
};

TEST_F(Account, ThePasswordChangesOnlyAfterEveryCheck) {
    const QString next = "Engine-1843";
    Tap("changePasswordButton");
    Review("change-password");
    // The order of the checks shows in the cases. A blank counts as empty, the confirmation is
    // case-sensitive, and a trailing space in the new password is dropped before comparing. "a",
    // "b", "b" has a wrong current password too, but is told about the length, so the policy comes
    // before the password check.
    const QStringList cases[] = {
        {" ", "", "", "Please enter your current password."},
        {"a", "", "", "Please enter a new password."},
        {"a", "b", "", "Please confirm your new password."},
        {"a", "b", "B", "New password and confirmation do not match."},
        {next, next + " ", next, "New password must be different from current password."},
        {"wrong", next, next, "Check your current password and try again."},
        {"a", "b", "b", "Password must be at least 8 characters long"},
    };
    for (const QStringList& attempt : cases) {
        SCOPED_TRACE(attempt.join(" / "));
        SubmitPasswords(attempt[0], attempt[1], attempt[2]);
        EXPECT_TRUE(TextOf("changePassfeedbackText").startsWith(attempt[3])) << TextOf("changePassfeedbackText");
        EXPECT_TRUE(IsShown("changePasswordPanel"));
    }
    Review("change-password-refused");

    SubmitPasswords(studentPassword, next, next);
    EXPECT_FALSE(IsShown("changePasswordPanel"));
    EXPECT_TRUE(FindText("Password changed successfully!"));
    Review("password-changed");
    EXPECT_TRUE(CanSignIn(studentEmail, next));
    EXPECT_FALSE(CanSignIn(studentEmail, studentPassword));
    // Neither password may appear in the log, whether the attempt failed or succeeded.
    EXPECT_FALSE(log.Contains(next) || log.Contains(studentPassword));
}

TEST_F(Account, DeletionNeedsThePasswordMarksTheRecordAndRemovesTheAccount) {
    LeaveTraces();
    Fields expected = StoredStudent();
    Tap("deleteAccountButton");
    Tap("confirmDeleteButton");
    EXPECT_EQ(TextOf("deleteFeedbackText"), "Please enter your password to confirm.");
    Type("deletePasswordInput", "wrong");
    Tap("confirmDeleteButton");
    EXPECT_EQ(TextOf("deleteFeedbackText"), "❌ Incorrect password. Please try again.");
    // A wrong password must be noticed before the record is marked.
    EXPECT_EQ(StoredStudent(), expected);
    Review("delete-account");

    Type("deletePasswordInput", studentPassword);
    TapWithoutWaiting("confirmDeleteButton");
    // The second tap comes while the first deletion is under way and must not disturb it.
    TapWithoutWaiting("confirmDeleteButton");
    // Long enough for the deletion to finish, but short enough to see its message before the login
    // screen takes over.
    Wait(1.4);
    EXPECT_FALSE(IsShown("deleteAccountPanel"));
    EXPECT_TRUE(FindText("Account deleted successfully. Logging out..."));
    Review("account-deleted");

    Fields stored = StoredStudent();
    // The time of deletion cannot be predicted, so it is checked by type and taken out before the
    // rest is compared.
    EXPECT_TRUE(stored.take("deletedAt").IsTimestamp());
    expected.insert(Fields{{"isDeleted", true}, {"isActive", false}, {"status", "deleted"}});
    EXPECT_EQ(stored, expected);
    EXPECT_FALSE(CanSignIn(studentEmail, studentPassword));
    ExpectSignedOutWithoutTraces();
}

TEST_F(Account, ADeletionThatLosesTheLineBeforeTheAccountGoesUndoesTheMark) {
    const Fields expected = StoredStudent();
    Tap("deleteAccountButton");
    Type("deletePasswordInput", studentPassword);
    TapWithoutWaiting("confirmDeleteButton");
    // The log line marks the moment between the two steps: the record is already marked, but the
    // account still exists. Going offline now makes the second step fail.
    ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("Marked " + StudentPath() + " as deleted"); }));
    GoOffline();
    Settle();
    EXPECT_EQ(TextOf("deleteFeedbackText"), "❌ Incorrect password. Please try again.");

    GoOnline();
    Settle();
    // The mark can only be taken back on the server once the line has returned.
    EXPECT_EQ(StoredStudent(), expected);
    Tap("cancelDeleteButton");
    Tap("logoutButton");
    WaitForScene(SceneName::login);
    // Signing in with the old password proves that the account survived.
    Type("emailInput", studentEmail);
    Type("passwordInput", studentPassword);
    Tap("loginButton");
    WaitForScene(SceneName::menu);
}

TEST_F(Account, SigningOutLeavesNothingToTheNextStudentOfflineToo) {
    LeaveTraces();
    GoOffline();
    Tap("logoutButton");
    ExpectSignedOutWithoutTraces();
}

TEST_F(Account, TheEmailPopUpSignsOut) {
    LeaveTraces();
    Find("emailChangePopup").Show();
    Review("email-pop-up");
    Tap("popupOkButton");
    ExpectSignedOutWithoutTraces();
}

}  // namespace
