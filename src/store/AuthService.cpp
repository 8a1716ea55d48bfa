/*
 * Carries out sign-ins and account changes against the server, and keeps the one current sign-in,
 * `signIn`, in step with the store and with the note on disk. A public call builds its request and
 * spawns a task for it in `calls`. Tasks that make a sign-in go through `MakeSignIn`; the others
 * go through `Ask`, which also notices when the server has ended the current one. After
 * construction the sign-in is replaced in `Adopt` or dropped in `Forget`: both set the member
 * first, then switch the store, then write or erase the note.
 */
#include "store/AuthService.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QSqlDatabase>

#include "platform/Log.h"
#include "protocol/Json.h"
#include "protocol/SignInToken.h"
#include "store/DocumentStore.h"
#include "store/EndingSignIns.h"
#include "store/ServerConnection.h"

AuthService::AuthService(ServerConnection& connection, DocumentStore& store, NoteFolder& notes)
    : connection(connection),
      store(store),
      notes(notes),
      signIn(RememberedSignIn::Read(notes, RememberedSignIn::currentNote)) {
    store.SwitchAccount(CurrentUid(), Token(), DocumentStore::Leaving::ByChoice);
    // The second way to learn of an ended sign-in, besides a refused call in `Ask`. When both tell
    // of the same end, the later one finds `signIn` empty and does nothing.
    connect(&connection, &ServerConnection::signInEnded, this, &AuthService::EndSignIn);
}

// Tests in order and reports the first thing that is wrong. The future is already resolved when it
// is returned.
Future<Readiness> AuthService::CheckReadiness() const {
    const QUrl& server = connection.Server();
    const Promise<Readiness> result;
    if (server.host().isEmpty() || (server.scheme() != "http" && server.scheme() != "https")) {
        result.Resolve({false, "The server's address is not an http or https address"});
    } else if (const QFileInfo info(notes.Path()); !info.isDir() || !info.isWritable()) {
        // The notes live in this folder, so without a writable one no sign-in could be remembered.
        result.Resolve({false, "Cannot write to " + notes.Path()});
    } else if (!QSqlDatabase::isDriverAvailable("QSQLITE")) {
        result.Resolve({false, "Qt's SQLite driver is not installed"});
    } else {
        result.Resolve({true, "Available"});
    }
    return result.GetFuture();
}

std::optional<AuthUser> AuthService::CurrentUser() const {
    return signIn ? std::optional(signIn->user) : std::nullopt;
}

Future<AuthUser> AuthService::SignIn(const QString& email, const QString& password) {
    // The token is made on the device before the request goes out, so that `MakeSignIn` can still
    // name the sign-in to be ended when the reply is lost.
    return calls.Spawn(BeginSignIn(Requests::SignIn(email, password, SignInToken::New())));
}

Future<AuthUser> AuthService::CreateAccount(const QString& email, const QString& password) {
    return calls.Spawn(BeginSignIn(Requests::CreateAccount(email, password, SignInToken::New())));
}

void AuthService::SignOut() {
    Adopt(std::nullopt);
}

Future<> AuthService::SendPasswordResetEmail(const QString& email) {
    return calls.Spawn(Tell(Requests::SendPasswordReset(email)));
}

Future<> AuthService::Reload() {
    return calls.Spawn(ReloadUser());
}

Future<> AuthService::Reauthenticate(const QString& password) {
    // `Token()` is read when the call is made, so the request stays with this account even if
    // another signs in during the wait.
    return calls.Spawn(RefreshUser(Requests::Reauthenticate(Token(), password)));
}

Future<> AuthService::ChangePassword(const QString& newPassword) {
    return calls.Spawn(Tell(Requests::ChangePassword(Token(), newPassword)));
}

Future<> AuthService::ChangeEmail(const QString& newEmail) {
    return calls.Spawn(RefreshUser(Requests::ChangeEmail(Token(), newEmail)));
}

Future<> AuthService::DeleteAccount() {
    return calls.Spawn(DeleteUser());
}

Future<QString> AuthService::CreateThrowAwayAccount(const QString& email, const QString& password) {
    return calls.Spawn(AskForToken(Requests::CreateThrowAwayAccount(email, password, SignInToken::New())));
}

Future<QString> AuthService::SignInAside(const QString& email, const QString& password) {
    return calls.Spawn(AskForToken(Requests::SignIn(email, password, SignInToken::New())));
}

Future<> AuthService::DeleteAccountAside(const QString& token) {
    return calls.Spawn(Tell(Requests::DeleteAccount(token)));
}

Task<QJsonObject> AuthService::Ask(QJsonObject request) {
    const QJsonValue token = request.value(u"token");
    // Fails before a request goes out. A request that has no token field at all passes, as its
    // value is undefined and not a string.
    if (token == "") throw AuthFailure(ErrorCode::Unauthenticated, "Nobody is signed in");
    try {
        co_return co_await connection.Request(request, ServerConnection::WhenSilent::Try);
    } catch (const ProtocolError& error) {
        const bool hasEnded = error.Code() == ErrorCode::Unauthenticated || error.Code() == ErrorCode::UserDisabled;
        // The sign-in may have changed during the wait, and the token may belong to an account
        // handled aside. A refusal of such a token must not end the current sign-in.
        if (hasEnded && token == Token()) EndSignIn();
        throw AuthFailure(error);
    }
}

Task<> AuthService::Tell(QJsonObject request) {
    co_await Ask(request);
}

Task<RememberedSignIn> AuthService::MakeSignIn(QJsonObject request) {
    const QString token = Json::TextAt(request, "token");
    // Noted before the request, so that the token is already on record whatever becomes of the
    // reply. On success it stays expected, and the caller drops it once the sign-in has found its
    // owner.
    store.ending->Expect(token);
    QJsonObject reply;
    try {
        reply = co_await connection.Request(request, ServerConnection::WhenSilent::Try);
    } catch (const ProtocolError& error) {
        // Only a reply tells that the server has made nothing.
        if (error.Code() == ErrorCode::NoConnection) {
            // Without a reply the server may or may not have made the sign-in, so it is to be
            // ended by its token alone; the user is unknown here.
            store.ending->End({{}, token});
        } else {
            store.ending->Drop(token);
        }
        throw AuthFailure(error);
    }
    co_return RememberedSignIn::FromJson(reply);
}

Task<AuthUser> AuthService::BeginSignIn(QJsonObject request) {
    const RememberedSignIn next = co_await MakeSignIn(request);
    Adopt(next);
    // Once the device keeps it, so that a run which ends before that leaves it to be ended.
    store.ending->Drop(Json::TextAt(request, "token"));
    co_return next.user;
}

Task<QString> AuthService::AskForToken(QJsonObject request) {
    const RememberedSignIn next = co_await MakeSignIn(request);
    // From here on the token is the caller's to use and to end; neither `signIn` nor the store is
    // touched.
    store.ending->Drop(Json::TextAt(request, "token"));
    co_return next.token;
}

Task<> AuthService::RefreshUser(QJsonObject request) {
    const QString email = Json::TextAt(co_await Ask(request), "email");
    // After the wait the reply counts only if the same sign-in is still current; otherwise one
    // account's address would be written into another's note. An unchanged address saves the
    // write.
    if (!signIn || request.value(u"token") != signIn->token || signIn->user.email == email) co_return;
    signIn->user.email = email;
    signIn->Keep(notes, RememberedSignIn::currentNote);
}

Task<> AuthService::ReloadUser() {
    const bool wasSignedIn = signIn.has_value();
    try {
        co_await RefreshUser(Requests::Reload(Token()));
    } catch (const AuthFailure&) {
        // When the sign-in was there before and is gone now, the reload has its answer: nobody is
        // signed in. Failures that leave it in place, such as a lost connection, are passed on,
        // and so is a call made with nobody signed in.
        if (signIn || !wasSignedIn) throw;
    }
}

Task<> AuthService::DeleteUser() {
    const QString uid = CurrentUid();
    deleting = Token();
    // Clears the mark on failure too, or a later end of this sign-in would pass without
    // `signedOutByServer`.
    const auto deleted = qScopeGuard([this] { deleting.clear(); });
    co_await Ask(Requests::DeleteAccount(deleting));
    // `EndSignIn` may have forgotten the account during the wait, and another may have signed in
    // since; that one must stay. The data of the deleted account is erased in either case.
    if (CurrentUid() == uid) Forget(DocumentStore::Leaving::Deleted);
    store.EraseAccount(uid);
}

void AuthService::Adopt(const std::optional<RememberedSignIn>& next) {
    // Replaced first, because `CurrentUid()` and `Token()` below must already speak for the next
    // account.
    const auto previous = std::exchange(signIn, next);
    if (!previous && !next) return;
    // The store takes the previous sign-in's note over first, so that it is never without one.
    store.SwitchAccount(CurrentUid(), Token(), DocumentStore::Leaving::ByChoice);
    if (next) {
        next->Keep(notes, RememberedSignIn::currentNote);
    } else {
        notes.Erase(RememberedSignIn::currentNote);
    }
    // Comes last, so that listeners find the store and the note switched. Signing in again to the
    // same account replaces its token and note but emits nothing.
    if (next && (!previous || previous->user.uid != next->user.uid)) emit signedIn();
}

void AuthService::EndSignIn() {
    if (!signIn) return;
    Log::Info("[Auth] The sign-in has ended");
    // The deletion may be told of its own end before its reply comes, and goes on by itself.
    const bool isDeleted = signIn->token == deleting;
    // Empties `signIn`, so the comparison with `deleting` has to come before it.
    Forget(DocumentStore::Leaving::Refused);
    if (!isDeleted) emit signedOutByServer();
}

// Emits nothing itself: `EndSignIn` decides on the signal, and the caller of a deletion learns of
// it through its future.
void AuthService::Forget(DocumentStore::Leaving leaving) {
    if (!std::exchange(signIn, {})) return;
    // As in `Adopt`.
    store.SwitchAccount({}, {}, leaving);
    notes.Erase(RememberedSignIn::currentNote);
}
