/*
 * Edits name, email and avatar on the settings screen and checks three places against each other:
 * what the screen shows, what the student's records hold, and which email and password can sign
 * in. Edits stay on the screen until they are saved, and a canceled edit falls back to the last
 * saved state. An email change touches the account as well as the record in each joined class, so
 * those tests look at both. Focus changes, held replies, a lost connection and the on-screen
 * keyboard are simulated through the fixture's proxy and device.
 */
#include "profile/ProfileFixture.h"

namespace {

class Settings : public SettingsFixture {
protected:
    // The email goes in first, because the password panel is shown only while the typed email
    // differs from the account's.
    void ChangeEmailTo(const QString& email, const QString& password) {
        Type("playerEmailInput", email);
        Type("passwordInputField", password);
        Tap("saveButton");
    }

    /// From another device of hers.
    void ChangeAccountEmailElsewhere(const QString& email) {
        // This client signs in for a token of its own, so the app under test is not told of the
        // change and has to discover it.
        RawClient other(server.Url());
        const QString token = other.Call(Requests::SignIn(studentEmail, studentPassword))["token"].toString();
        other.Call(Requests::ChangeEmail(token, email));
    }
};

TEST_F(Settings, SaveWritesWhatWasChangedAndCancelRestoresIt) {
    OpenSettings();
    EXPECT_FALSE(IsEnabled("saveButton"));
    Review("settings");
    Tap("avatarButton");
    Review("settings-avatars");
    Tap("avatarOption3");
    Type("playerNameInput", "someone else");
    EXPECT_EQ(ShownPicture(), "avatar-3.svg");

    Tap("cancelButton");
    EXPECT_EQ(Status(), "Changes canceled.");
    EXPECT_EQ(ShownPicture(), "avatar-2.svg");
    EXPECT_FALSE(IsEnabled("saveButton"));

    // The name is trimmed and capitalized before it is compared, so this equals the stored "Ada
    // Lovelace" and counts as no change.
    Type("playerNameInput", "ada lovelace ");
    Tap("saveButton");
    EXPECT_EQ(Status(), "No valid changes to save.");

    // The whole record is copied before the save, so that the comparison also catches a write to a
    // field other than the name.
    Fields expected = StoredStudent();
    // Each part after a space or a hyphen gets a capital and the rest is lowered, but an
    // apostrophe starts no new part: "o'neil-kING" becomes "O'neil-King".
    Type("playerNameInput", "aDA o'neil-kING ");
    Press(Qt::Key_Return);
    expected["name"] = "Ada O'neil-King";
    EXPECT_EQ(StoredStudent(), expected);
    EXPECT_EQ(Status(), "✅ Profile updated.");
    EXPECT_FALSE(IsEnabled("saveButton"));

    Tap("avatarButton");
    Tap("avatarOption8");
    Tap("saveButton");
    // Canceling after a save must return to the avatar just saved, not to the one from when the
    // screen was opened.
    Tap("cancelButton");
    EXPECT_EQ(StoredStudent()["profilePicUrl"], "profile8");
    EXPECT_EQ(ShownPicture(), "avatar-8.svg");
}

TEST_F(Settings, ANewEmailNeedsThePasswordAndReachesTheAccountAndEveryRecord) {
    const QString secondRecord = JoinSecondClass();
    AddStudent("Grace Hopper", "grace@example.org", "2026000002");
    const Fields before = StoredStudent();
    OpenSettings();
    Type("playerEmailInput", "other@example.org");
    EXPECT_EQ(Status(), "Please enter your password to confirm email change.");
    Type("playerEmailInput", studentEmail);
    EXPECT_FALSE(IsShown("passwordPanel") || IsShown("feedbackText"));

    // A valid new name goes along with the refused emails. It must not be stored either, which the
    // comparison with `before` shows.
    Type("playerNameInput", "Ada King");
    // In turn: a wrong password, an address that another student has, and a text that is no
    // address.
    const std::pair<QString, QString> refused[] = {
        {"king@example.org", "wrong"}, {"grace@example.org", studentPassword}, {"no address", studentPassword}};
    for (const auto& [email, password] : refused) {
        SCOPED_TRACE(email);
        ChangeEmailTo(email, password);
        EXPECT_TRUE(Status().startsWith("❌ Error saving changes: ")) << Status();
        EXPECT_EQ(StoredStudent(), before);
    }
    Review("settings-email");

    ChangeEmailTo(" King@Example.org", studentPassword);
    // Regaining focus right after the save must not take the app's own change for one made
    // elsewhere, which would replace the status.
    RegainFocus();
    EXPECT_EQ(Status(), "✅ Profile updated.");
    EXPECT_EQ(TextOf("playerEmailInput"), "king@example.org");
    EXPECT_FALSE(IsShown("passwordPanel") || IsEnabled("saveButton"));
    EXPECT_EQ(StoredStudent()["name"], "Ada King");
    EXPECT_EQ(StoredStudent()["email"], "king@example.org");
    EXPECT_EQ(Stored(secondRecord)["email"], "king@example.org");
    EXPECT_TRUE(CanSignIn("king@example.org", studentPassword));
    EXPECT_FALSE(log.Contains(studentPassword));
}

// The replies are held until the screen has been left, so the save has to finish without the scene
// that started it.
TEST_F(Settings, ASaveGetsThroughWhenTheScreenIsLeft) {
    OpenSettings();
    awaitsAnswers = false;
    proxy.HoldReplies();
    ChangeEmailTo("king@example.org", studentPassword);
    Tap("backButton");
    EXPECT_EQ(CurrentScene(), "ProfileScene");
    proxy.Restore();
    awaitsAnswers = true;
    Settle();
    EXPECT_EQ(StoredStudent()["email"], "king@example.org");
}

TEST_F(Settings, WithoutARecordNothingIsChanged) {
    server.Delete(StudentPath());
    OpenSettings();
    RegainFocus();
    EXPECT_EQ(Status(), "Student data not found.");

    // The record is gone but the account is not. Both the email change and the deletion have to
    // stop before they alter the account, which the sign-in with the old email and password
    // confirms.
    ChangeEmailTo("king@example.org", studentPassword);
    EXPECT_TRUE(Status().startsWith("❌ Error saving changes: ")) << Status();
    Tap("deleteAccountButton");
    Type("deletePasswordInput", studentPassword);
    Press(Qt::Key_Return);
    EXPECT_EQ(TextOf("deleteFeedbackText"), "Student record not found.");
    EXPECT_TRUE(CanSignIn(studentEmail, studentPassword));
}

TEST_F(Settings, RegainingFocusKeepsEditsWhileARefreshShowsTheStoredTexts) {
    // The capital inside "McLovelace" would be lost if the stored name were put through the
    // capitalizing that edits get.
    server.Merge(StudentPath(), {{"name", "Ada McLovelace"}});
    OpenSettings();
    Type("playerNameInput", "Countess");
    Type("playerEmailInput", "countess@example.org");
    Tap("avatarButton");
    Tap("avatarOption5");

    RegainFocus();
    EXPECT_EQ(TextOf("playerNameInput"), "Countess");
    EXPECT_EQ(TextOf("playerEmailInput"), "countess@example.org");
    EXPECT_EQ(ShownPicture(), "avatar-5.svg");
    EXPECT_TRUE(IsShown("passwordPanel") && IsEnabled("saveButton"));

    Tap("cancelButton");
    Type("playerNameInput", "Countess");
    // Pulling down discards the open edit, unlike regaining focus above.
    PullDown("scrollRect");
    WaitForLoad();
    EXPECT_EQ(TextOf("playerNameInput"), "Ada McLovelace");
    EXPECT_EQ(ShownPicture(), "avatar-2.svg");
    EXPECT_FALSE(IsShown("passwordPanel") || IsShown("feedbackText") || IsEnabled("saveButton"));
}

TEST_F(Settings, RegainingFocusFollowsTheAccount) {
    const QString secondRecord = JoinSecondClass();
    OpenSettings();
    ChangeAccountEmailElsewhere("king@example.org");
    RegainFocus();
    EXPECT_EQ(Status(), "Your email has been updated successfully!");
    EXPECT_EQ(TextOf("playerEmailInput"), "king@example.org");
    for (const QString& record : {StudentPath(), secondRecord}) {
        SCOPED_TRACE(record);
        EXPECT_EQ(Stored(record)["email"], "king@example.org");
        EXPECT_TRUE(Stored(record)["emailUpdatedAt"].IsTimestamp());
    }

    // Offline, so that only the reload can find out.
    GoOffline();
    RegainFocus();
    EXPECT_TRUE(log.Contains("Failed to sync the email"));
    // The account is disabled before the connection returns, so the next regained focus already
    // meets the ended sign-in.
    server.SetDisabled("king@example.org", true);
    device.network.SetReachable(true);
    proxy.Restore();
    RegainFocus();
    EXPECT_TRUE(log.Contains("User was logged out after ReloadAsync!"));
    // A sign-in that the server has ended is a sign-out.
    WaitForScene(SceneName::login);
}

TEST_F(Settings, TheFocusedInputAndSaveStayAboveTheKeyboard) {
    OpenSettings();
    // The item's rectangle is taken from its own origin into scene coordinates, since its position
    // is relative to its parent. It must lie fully between the window's top and the keyboard's
    // upper edge: with a window 1000 high and a keyboard of 400, a bottom of 590 passes and 620
    // does not.
    const auto isInSight = [this](const char* name) {
        const QQuickItem* item = Find(name);
        const QRectF place = item->mapRectToScene(QRectF({}, item->size()));
        return place.top() >= 0 && place.bottom() <= GetEngine().Window().height() - device.keyboard.Height();
    };
    Tap("playerEmailInput");
    device.keyboard.SetVisible(true);
    Settle();
    EXPECT_TRUE(isInSight("playerEmailInput") && isInSight("saveButton"));

    Type("playerEmailInput", "king@example.org");
    // With a changed email, Return moves on to the password, whereas in the name input it saves.
    Press(Qt::Key_Return);
    EXPECT_TRUE(Find("passwordInputField").Item()->hasActiveFocus());
    EXPECT_TRUE(isInSight("passwordInputField"));
    Screenshot("settings-keyboard");
}

}  // namespace
