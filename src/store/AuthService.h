#pragma once

#include <QJsonObject>
#include <QObject>

#include "engine/tasks/TaskScope.h"
#include "platform/AppService.h"
#include "store/DocumentStore.h"
#include "store/Failures.h"
#include "store/RememberedSignIn.h"

class ServerConnection;

struct Readiness {
    bool isReady = false;
    /// "Available", or what is wrong.
    QString status;
};

/// E-mail and password accounts on the class server. Signing in and out also switches the store's cache and queue.
///
/// Every call starts at once and goes on whether or not anybody waits for it. Its future may hold an `AuthFailure`,
/// whose `Code()` tells why; `NoConnection` without the server.
class AuthService : public QObject, public AppService {
    Q_OBJECT

public:
    /// Keeps the current sign-in in `notes`.
    AuthService(ServerConnection& connection, DocumentStore& store, NoteFolder& notes);

    /// Whether the clients are set up. It does not ask the server, so it succeeds offline.
    [[nodiscard]] Future<Readiness> CheckReadiness() const;

    /// Who is signed in, remembered across restarts and offline. The server may end a sign-in at any time (a new
    /// password set elsewhere, a disabled account), and then there is nobody.
    [[nodiscard]] std::optional<AuthUser> CurrentUser() const;
    /// Empty when nobody is signed in.
    [[nodiscard]] QString CurrentUid() const { return signIn ? signIn->user.uid : QString(); }

    /// Fails with `InvalidEmail`, `UserNotFound`, `UserDisabled`, `WrongPassword` or `TooManyRequests`.
    Future<AuthUser> SignIn(const QString& email, const QString& password);
    /// Signs the new account in. Fails with `InvalidEmail`, `EmailInUse` or `WeakPassword`.
    Future<AuthUser> CreateAccount(const QString& email, const QString& password);
    /// Takes effect at once, also offline. The account's queued writes, and those of work that it began before, are
    /// still delivered under this sign-in, which the store ends on the server once they are (see `DepartedAccounts`).
    void SignOut();
    Future<> SendPasswordResetEmail(const QString& email);

    // These act on the signed-in account, and fail with `Unauthenticated` when there is none.

    /// Brings `CurrentUser` up to date. When the sign-in has ended, it succeeds and leaves nobody signed in.
    Future<> Reload();
    /// The three calls below need this, or a sign-in, in the last few minutes.
    Future<> Reauthenticate(const QString& password);
    Future<> ChangePassword(const QString& newPassword);
    Future<> ChangeEmail(const QString& newEmail);
    /// Also signs out, and removes what the device holds of the account.
    Future<> DeleteAccount();

    // For an account that this device must never sign in to, such as the one with which registration tests an e-mail.
    // Each call gives or takes a token of that account's own, and who is signed in stays as it is.

    /// An account that the server ends by itself within minutes, and that holds its address against nobody. Fails as
    /// `CreateAccount` does.
    Future<QString> CreateThrowAwayAccount(const QString& email, const QString& password);
    /// Fails as `SignIn` does.
    Future<QString> SignInAside(const QString& email, const QString& password);
    /// Needs a token from the last few minutes.
    Future<> DeleteAccountAside(const QString& token);

    /// Whether a call is under way.
    [[nodiscard]] bool IsBusy() const { return !calls.IsIdle(); }

signals:
    /// Somebody else than before is signed in now, by a sign-in or a new account.
    void signedIn();
    /// The server has ended the sign-in, and nobody is signed in now: the device is to do what a sign-out does.
    void signedOutByServer();

private:
    Task<QJsonObject> Ask(QJsonObject request);
    Task<> Tell(QJsonObject request);
    /// For a request with a token of the device's own, whose sign-in is ended on the server should its reply be lost.
    Task<RememberedSignIn> MakeSignIn(QJsonObject request);
    Task<AuthUser> BeginSignIn(QJsonObject request);
    Task<QString> AskForToken(QJsonObject request);
    /// For a request whose reply describes the signed-in account.
    Task<> RefreshUser(QJsonObject request);
    Task<> ReloadUser();
    Task<> DeleteUser();

    [[nodiscard]] QString Token() const { return signIn ? signIn->token : QString(); }
    void Adopt(const std::optional<RememberedSignIn>& next);
    /// The server no longer accepts the token.
    void EndSignIn();
    /// Also when it is the device that has ended it.
    void Forget(DocumentStore::Leaving leaving);

    ServerConnection& connection;
    DocumentStore& store;
    NoteFolder& notes;
    std::optional<RememberedSignIn> signIn;
    /// The token of the account that is being deleted.
    QString deleting;
    TaskScope calls;
};
