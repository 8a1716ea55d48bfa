/*
 * Follows one account from registration to deletion in a single test, where each stage builds on
 * the state the last one left on the device and the server. The helpers wait for a scene or a load
 * before they return, so the next tap meets a finished screen. Along the way the passwords and
 * tokens in use are gathered in secrets. At the end the app's log and the server's are searched
 * for each of them.
 */
#include <QNetworkReply>
#include <QUrlQuery>

#include "accounts/AccountsTest.h"
#include "accounts/signin/FirstLoginLookup.h"
#include "app_support/QrCodes.h"
#include "engine/elements/RawImage.h"

namespace {

/// One student's whole life with an account, through the screens alone.
class Journey : public AccountsTest {
protected:
    // Serves as the first launch and as every restart. Where the splash screen leads, to the
    // slides or to the menu, depends on what the device has kept.
    void StartTheApp() {
        Launch();
        Open(SceneName::splash);
    }

    void ExpectToReachTheMenu() {
        WaitForScene(SceneName::menu);
        // Reading the note also requires that the sign-in was remembered. It is read at every
        // arrival, so a token that has changed since the last one is gathered too.
        secrets << RememberedSignIn::Read(NoteFolder(options.dataFolder + "/store"), RememberedSignIn::currentNote)
                       .value()
                       .token;
    }

    void WaitForLoad() {
        WaitUntil([this] { return !IsShown("loadingPanel"); }, "the load");
        Settle();
    }

    void GoFromTheMenuToTheProfile() {
        Tap("playButton");
        WaitForScene(SceneName::game);
        WaitForLoad();
        Tap("profileTab");
        WaitForLoad();
    }

    void OpenTheSettings() {
        Tap("profileSettingsButton");
        WaitForLoad();
    }

    void LogOut() {
        Tap("logoutButton");
        WaitForScene(SceneName::login);
    }

    /// As a browser would: opens the link in the newest mail, and submits the form there.
    void ResetByTheMailedLink(const QString& password) {
        // The match ends at a backslash or a quote as well as at white space, because in the
        // request's body the link may be followed by an escape such as \n.
        static const QRegularExpression linkForm(R"(http://[^\s\\"]+)");
        const QUrl link(linkForm.match(QString(mail.Requests().last().body)).captured());
        secrets << QUrlQuery(link).queryItemValue("token");

        QNetworkAccessManager browser;
        const auto pageOf = [](QNetworkReply* reply) {
            // The result can be ignored: if the reply never finishes, the text read is incomplete
            // and the caller's check for the page's words fails.
            std::ignore = ProcessEventsUntil([reply] { return reply->isFinished(); });
            return reply->readAll().toStdString();
        };
        EXPECT_THAT(pageOf(browser.get(QNetworkRequest(link))), testing::HasSubstr("Choose a new password"));
        // The link's query, which holds the token, moves into the form's body, followed by the
        // password. The password is appended as it stands, so it may not contain characters that
        // have a meaning in a form, such as & or +.
        QNetworkRequest form(link.adjusted(QUrl::RemoveQuery));
        form.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        EXPECT_THAT(pageOf(browser.post(form, QString(link.query() + "&password=" + password).toUtf8())),
                    testing::HasSubstr("Your password has been changed."));
    }

    const QString firstPassword = "cobol-1959";
    const QString changedPassword = "Flow-Matic-55";
    const QString resetPassword = "nanosecond-30";
    // Initialised from the passwords above, so it has to come after them. The test adds the tokens
    // and passwords that arise on the way.
    QStringList secrets{mailKey, firstPassword, changedPassword, resetPassword};
};

TEST_F(Journey, FromAScannedClassCodeToADeletedAccount) {
    // Set before the launch, and to a known value, so that the logs can be searched for it at the
    // end.
    secrets << (options.probePassword = "ProbeAccount123");

    // The first launch, and registering with the teacher's QR code.
    StartTheApp();
    WaitForScene(SceneName::slides);
    Tap("skipButton");
    Tap("registerButton");
    WaitForScene(SceneName::registration);
    // The class code is left empty, so registering can only succeed with the one scanned below,
    // which the QR code gives in small letters.
    FillIn({.classCode = ""});
    device.cameras.view = OnADesk(QrCode("classcode=tavimo1"), 20);
    Tap("scanButton");
    Tap("regButton");
    ASSERT_EQ(TextOf("feedbackText"), registeredText);
    secrets << MailedPassword();

    // Activating.
    Tap("loginLink");
    WaitForScene(SceneName::login);
    LogIn("grace@example.org", MailedPassword());
    ChoosePassword(firstPassword, firstPassword);
    ExpectToReachTheMenu();
    uid = GetServices().auth.CurrentUid();

    // The sign-in is remembered, also offline.
    StartTheApp();
    ExpectToReachTheMenu();
    GoOffline();
    StartTheApp();
    ExpectToReachTheMenu();
    GoOnline();

    // A new name and an avatar, then a photo, an e-mail and a password.
    GoFromTheMenuToTheProfile();
    EXPECT_EQ(TextOf("playerNameText"), "Grace Hopper");
    OpenTheSettings();
    // Typed in small letters. The profile is expected to show it with capitals after the next
    // sign-in.
    Type("playerNameInput", "grace murray");
    Tap("avatarButton");
    Tap("avatarOption3");
    Tap("saveButton");
    EXPECT_EQ(StoredStudent()["profilePicUrl"], "profile3");

    // With a photo of one colour, a single pixel is enough to recognise it later.
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    photo.save(folder.filePath("me.png"));
    Tap("profileImageButton");
    device.gallery.Choose(folder.filePath("me.png"));
    WaitForLoad();
    Settle();
    // Changing the address asks for the current password, and the address is stored in lower case.
    Type("playerEmailInput", "Admiral@example.org");
    Type("passwordInputField", firstPassword);
    Tap("saveButton");
    EXPECT_EQ(StoredStudent()["email"], "admiral@example.org");

    Tap("changePasswordButton");
    Type("currentPasswordInput", firstPassword);
    Type("newPasswordInput", changedPassword);
    Type("confirmNewPasswordInput", changedPassword);
    Tap("submitChangePasswordButton");
    LogOut();

    // Only the new e-mail and password let her in, and she finds what she saved.
    LogIn("grace@example.org", changedPassword);
    EXPECT_EQ(TextOf("feedbackText"), noRegistrationText);
    LogIn("admiral@example.org", firstPassword);
    EXPECT_EQ(TextOf("feedbackText"), "Incorrect password. Please try again.");
    LogIn("admiral@example.org", changedPassword);
    ExpectToReachTheMenu();
    GoFromTheMenuToTheProfile();
    EXPECT_EQ(TextOf("playerNameText"), "Grace Murray");
    EXPECT_EQ(Find("profileImage").As<ImageView>().Shown().pixels.pixelColor(0, 0), QColor(Qt::blue));
    OpenTheSettings();
    LogOut();

    // She forgets the password.
    Type("emailInput", "admiral@example.org");
    Tap("forgotPasswordButton");
    ResetByTheMailedLink(resetPassword);
    LogIn("admiral@example.org", resetPassword);
    ExpectToReachTheMenu();

    // She deletes the account.
    GoFromTheMenuToTheProfile();
    OpenTheSettings();
    Tap("deleteAccountButton");
    Type("deletePasswordInput", resetPassword);
    Tap("confirmDeleteButton");
    WaitForScene(SceneName::login);
    LogIn("admiral@example.org", resetPassword);
    EXPECT_EQ(TextOf("feedbackText"), noRegistrationText);
    EXPECT_FALSE(IsSignedIn());
    // The record outlives the account, marked as deleted, and is still found under the uid taken
    // at activation. The sign-in above treats the address as not registered all the same.
    EXPECT_EQ(StoredStudent()["status"], "deleted");

    for (const QString& secret : secrets) {
        EXPECT_FALSE(log.Contains(secret)) << secret;
        EXPECT_FALSE(server.Log().contains(secret)) << secret;
    }
}

}  // namespace
