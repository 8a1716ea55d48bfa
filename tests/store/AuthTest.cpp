/*
 * Checks accounts and sessions of the store client on each backend: what is remembered on the
 * device, what is ended on the server, and which error each refused call gives. The tests work
 * through a device whose proxy can cut or hold its connection and whose restart reloads the state
 * from disk. Some steps finish in the background after the call returns, so they are awaited by
 * processing events until a condition holds.
 */
#include <QDir>

#include "StoreTest.h"

namespace {

class Auth : public StoreTest {
protected:
    template <class T>
    static std::optional<ErrorCode> AuthErrorOf(const Future<T>& call) {
        return ErrorOf<AuthFailure>(call);
    }

    [[nodiscard]] QString SignInFile() const { return device.folder.filePath("store/sign-in.json"); }

    const QString email = "ada@example.org";
    const QString password = TestDevice::password;
};
RUN_ON_EACH_BACKEND(Auth);

}  // namespace

TEST_P(Auth, RemembersTheUserOfflineInAPrivateFileUntilSignOut) {
    // With the connection cut before the restart, the user can come only from the file on the
    // device.
    device.proxy.Cut();
    device.Restart();
    EXPECT_TRUE(Await(device.Auth().CheckReadiness()).isReady);
    EXPECT_EQ(device.Auth().CurrentUid(), uid);
    EXPECT_EQ(device.Auth().CurrentUser()->email, email);
    EXPECT_EQ(AuthErrorOf(device.Auth().Reload()), ErrorCode::NoConnection);
    // Qt reports the current user's rights next to the owner's, so these are masked out; any right
    // for the group or others fails the comparison.
    EXPECT_EQ(QFile::permissions(SignInFile()) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);

    device.Auth().SignOut();
    device.Restart();
    EXPECT_FALSE(device.Auth().CurrentUser());
}

TEST_P(Auth, ASignInThatTheSameAccountReplacesIsEndedOnTheServerOnceItCanBeReached) {
    const QString first = CurrentToken();
    // The new sign-in's answer comes when the device has just lost its network.
    device.proxy.HoldReplies();
    const Future<AuthUser> again = device.Auth().SignIn(email, password);
    // Held bytes show that the server has already answered, so the new token exists before the
    // network is reported lost.
    ASSERT_TRUE(ProcessEventsUntil([&] { return device.proxy.HeldBytes() > 0; }));
    device.network.SetReachable(false);
    device.proxy.Restore();
    Await(again);
    ASSERT_NE(CurrentToken(), first);
    // The replaced token still works, as the server cannot be told yet; this must happen by itself
    // once the network is back.
    EXPECT_TRUE(Takes(first));

    device.network.SetReachable(true);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !Takes(first); }));
    EXPECT_TRUE(Takes(CurrentToken()));
}

TEST_P(Auth, SignOutEndsTheTokenOnTheServer) {
    // The copy keeps the old token beyond the sign-out, to try it again later.
    ASSERT_TRUE(QFile::copy(SignInFile(), SignInFile() + ".stolen"));
    device.Auth().SignOut();
    EXPECT_EQ(ErrorOf(Student().Set({})), ErrorCode::PermissionDenied);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !device.Auth().IsBusy(); }));

    // QFile::rename does not overwrite, so this succeeds only if signing out has removed the file.
    ASSERT_TRUE(QFile::rename(SignInFile() + ".stolen", SignInFile()));
    device.Restart();
    Await(device.Auth().Reload());
    EXPECT_FALSE(device.Auth().CurrentUser());
}

TEST_P(Auth, TellsItsErrorsApartByCode) {
    AuthService& auth = device.Auth();
    // A call without such an error counts as 0, which none of the checks expects. Comparing
    // numbers and not names pins the values themselves, so reordering the codes fails here.
    const auto numberOf = [](const auto& call) { return static_cast<int>(AuthErrorOf(call).value_or(ErrorCode{})); };
    // The leading space and the capitals make no difference: this is the fixture's own address
    // again.
    EXPECT_EQ(numberOf(auth.CreateAccount(" ADA@example.org", password)), 8);
    EXPECT_EQ(numberOf(auth.CreateAccount("bob@example.org", "12345")), 23);
    EXPECT_EQ(numberOf(auth.SignIn("bob@example.org", password)), 14);
    EXPECT_EQ(AuthErrorOf(auth.SignIn("not an address", password)), ErrorCode::InvalidEmail);
    EXPECT_EQ(AuthErrorOf(auth.SendPasswordResetEmail(email)), ErrorCode::MailFailed);
    for (int attempt = 1; attempt <= 10; ++attempt) {
        EXPECT_TRUE(AuthErrorOf(auth.SignIn(email, "wrong one"))) << "attempt " << attempt;
    }
    // After ten wrong tries even the right password is refused.
    EXPECT_EQ(numberOf(auth.SignIn(email, password)), 13);
    EXPECT_EQ(auth.CurrentUid(), uid) << "a failed call changes nobody";

    device.CreateAccount("cy@example.org");
    EXPECT_EQ(numberOf(auth.Reauthenticate("wrong one")), 12);
    server.SetDisabled("cy@example.org", true);
    // No call is made here: the device learns from the server that its account was disabled and
    // drops the user.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !auth.CurrentUser(); }));
    EXPECT_EQ(numberOf(auth.SignIn("cy@example.org", password)), 5);
    EXPECT_EQ(AuthErrorOf(auth.ChangePassword("whatever")), ErrorCode::Unauthenticated);
    EXPECT_FALSE(log.Contains(password));
}

TEST_P(Auth, ANewPasswordSignsOtherDevicesOutButKeepsTheirQueuedWrites) {
    TestDevice tablet(server.Url());
    Await(tablet.Auth().SignIn(email, password));
    tablet.proxy.Cut();
    // The write is accepted on the device although the connection is cut, and stays queued.
    Await(tablet.Document(Student().Path()).Set({{"coins", 3}}));

    Await(device.Auth().Reauthenticate(password));
    Await(device.Auth().ChangeEmail("Lovelace@example.org"));
    Await(device.Auth().ChangePassword("a new password"));
    // The device that changed the password stays signed in across a restart, with the address
    // stored in small letters.
    device.Restart();
    EXPECT_EQ(device.Auth().CurrentUser()->email, "lovelace@example.org");

    tablet.proxy.Restore();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !tablet.Auth().CurrentUser(); }));
    // The queued write is neither sent under the ended session nor lost: it reaches the server
    // after the sign-in below.
    EXPECT_FALSE(OnServer(Student()));
    Await(tablet.Auth().SignIn("lovelace@example.org", "a new password"));
    EXPECT_TRUE(ProcessEventsUntil([&] { return Await(Student().Get()).Int("coins") == 3; }));
}

TEST_P(Auth, DeletionLeavesNothingOnTheDeviceAndTheConnectionUsable) {
    Await(Student().Set({{"name", "Ada"}}));
    Await(device.Auth().DeleteAccount());
    EXPECT_FALSE(device.Auth().CurrentUser());
    EXPECT_THAT(QDir(device.folder.filePath("store")).entryList(QDir::Files), testing::IsEmpty());
    // Reads still work without a user, over the same client that just deleted its account.
    EXPECT_TRUE(Await(device.Document("classes/7b").Get()).Exists());

    const QString again = device.CreateAccount(email);
    Await(device.Document("classes/7b/students/" + again).Set({}));
    EXPECT_EQ(device.Auth().CurrentUid(), again);
}

TEST(StoreSetUp, IsNotReadyWithoutAnAddressOrAFolderAndSurvivesAGarbledSignIn) {
    const LogCapture log;
    const QTemporaryDir folder;
    const Reachability network;
    const QUrl server("http://127.0.0.1:1");
    EXPECT_FALSE(Await(StoreClient(QUrl("class"), folder.path(), network).Auth().CheckReadiness()).isReady);

    // Opening a file does not create its folder, so this relies on the client above having made
    // "store", although it was not ready.
    QFile file(folder.filePath("store/sign-in.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"uid\": \"u1\", \"tok");
    file.close();
    // The path given as the folder is a file, so nothing can be stored beneath it.
    EXPECT_FALSE(Await(StoreClient(server, file.fileName(), network).Auth().CheckReadiness()).isReady);
    StoreClient client(server, folder.path(), network);
    // Nothing needs to answer at this address: being ready takes only a usable address and folder.
    // The sign-in that breaks off in the middle of a key counts as no user.
    EXPECT_TRUE(Await(client.Auth().CheckReadiness()).isReady);
    EXPECT_FALSE(client.Auth().CurrentUser());
}
