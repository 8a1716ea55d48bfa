/*
 * Translates account requests from JSON into calls of Accounts, and their results into replies.
 * Handlers without password or mail work reply before they return; the others hand over callbacks
 * that hold a copy of the Reply and answer later. Errors found at once are thrown to the caller of
 * the handler. Hello decides for whom a session speaks, and Recheck corrects that when the account
 * has changed; making or ending a sign-in does not alter the session by itself.
 */
#include "server/auth/AuthService.h"

#include <QTimer>

#include "protocol/Json.h"
#include "protocol/Messages.h"
#include "protocol/SignInToken.h"
#include "server/auth/Secrets.h"

namespace Server {

namespace {

QString TokenHashIn(const QJsonObject& request) {
    return Secrets::HashToken(Json::TextAt(request, "token"));
}

/// The token that the sender made for its new sign-in, or one of ours for a sender that leaves it to us.
QString NewTokenIn(const QJsonObject& request) {
    if (!request.contains(u"token")) return Secrets::NewToken();
    QString token = Json::TextAt(request, "token");
    // 32 bytes make 43 characters in this form. Only the shape is judged here; whether the token
    // is taken or already ended is for Accounts::RequireUnused to say.
    if (!SignInToken::IsWellFormed(token)) {
        throw ProtocolError::Invalid("\"token\" must be 32 random bytes in unpadded base64url");
    }
    return token;
}

// Picks the members a client may see; the row also holds the password hash and the lock.
QJsonObject Describe(const AccountRow& account) {
    return {{"uid", account.uid}, {"email", account.email}};
}

// Captures the Reply by value, because the handler has returned by the time the hash is ready. The
// copies here and in SendError share one request, which the session counts as unanswered until the
// last copy is gone.
Accounts::OnSignIn SendSignIn(const Reply& reply) {
    return [reply](const AccountRow& account, const QString& token) {
        QJsonObject members = Describe(account);
        members.insert("token", token);
        reply.Send(members);
    };
}

Accounts::OnDone SendAccount(const Reply& reply) {
    return [reply](const AccountRow& account) { reply.Send(Describe(account)); };
}

Accounts::OnError SendError(const Reply& reply) {
    return [reply](const ProtocolError& error) { reply.Fail(error); };
}

}  // namespace

AuthService::AuthService(Accounts& accounts, QString teacherKey, MailSettings mail)
    : accounts(accounts), teacherKey(std::move(teacherKey)), mailer(std::move(mail)) {}

void AuthService::Hello(const QJsonObject& request, const Reply& reply) {
    Session& session = *reply.To();
    // Comes before every check, so that a hello that fails below leaves the session refused and
    // not speaking for its earlier caller.
    session.SpeakFor({Caller::Role::Refused});
    if (Json::CountAt(request, "protocol") != Protocol::version) {
        throw ProtocolError::Invalid(QString("This server speaks protocol %1").arg(Protocol::version));
    }
    // A teacher key takes precedence: if the request has a token as well, the token is ignored.
    if (request.contains(u"teacherKey")) {
        if (!Secrets::Equal(Json::TextAt(request, "teacherKey"), teacherKey)) {
            throw ProtocolError(ErrorCode::Unauthenticated, "The teacher key is wrong");
        }
        session.SpeakFor({Caller::Role::Teacher});
        reply.Send();
    } else if (request.contains(u"token")) {
        const SignInRow signIn = accounts.Resolve(TokenHashIn(request));
        // The token hash stays with the caller so that Recheck can resolve the sign-in again.
        session.SpeakFor({Caller::Role::Student, signIn.account.uid, signIn.account.email, signIn.tokenHash});
        reply.Send(Describe(signIn.account));
    } else {
        session.SpeakFor({Caller::Role::SignedOut});
        reply.Send();
    }
}

void AuthService::CreateAccount(const QJsonObject& request, const Reply& reply) {
    const QJsonValue throwAway = request[u"throwAway"];
    // A missing member is undefined and later reads as false. An explicit null is neither
    // undefined nor a boolean, and is refused.
    if (!throwAway.isUndefined() && !throwAway.isBool())
        throw ProtocolError::Invalid("\"throwAway\" must be a boolean");
    accounts.Create(reply.To(), Json::TextAt(request, "email"), Json::TextAt(request, "password"), NewTokenIn(request),
                    SendSignIn(reply), SendError(reply), throwAway.toBool());
}

void AuthService::SignIn(const QJsonObject& request, const Reply& reply) {
    // The session is passed as the party, so the password work is dropped if the connection goes.
    // The session keeps its present caller until a hello brings the new token.
    accounts.SignIn(reply.To(), Json::TextAt(request, "email"), Json::TextAt(request, "password"), NewTokenIn(request),
                    SendSignIn(reply), SendError(reply));
}

void AuthService::Reload(const QJsonObject& request, const Reply& reply) {
    reply.Send(Describe(accounts.Resolve(TokenHashIn(request)).account));
}

void AuthService::Reauthenticate(const QJsonObject& request, const Reply& reply) {
    accounts.Reauthenticate(reply.To(), TokenHashIn(request), Json::TextAt(request, "password"), SendAccount(reply),
                            SendError(reply));
}

void AuthService::ChangePassword(const QJsonObject& request, const Reply& reply) {
    accounts.ChangePassword(reply.To(), TokenHashIn(request), Json::TextAt(request, "password"), SendAccount(reply),
                            SendError(reply));
}

void AuthService::ChangeEmail(const QJsonObject& request, const Reply& reply) {
    reply.Send(Describe(accounts.ChangeEmail(TokenHashIn(request), Json::TextAt(request, "email"))));
}

void AuthService::DeleteAccount(const QJsonObject& request, const Reply& reply) {
    accounts.Delete(TokenHashIn(request));
    reply.Send();
}

void AuthService::SignOut(const QJsonObject& request, const Reply& reply) {
    accounts.SignOut(TokenHashIn(request));
    reply.Send();
}

void AuthService::SendPasswordReset(const QJsonObject& request, const Reply& reply) {
    // Must precede BeginReset: if it throws, no reset has been stored that would count against the
    // account's limit.
    mailer.RequireService();
    const Accounts::Reset reset = accounts.BeginReset(Json::TextAt(request, "email"));
    mailer.Send(reset.email, reset.token, [this, reset, reply](const QString& failure) {
        if (failure.isEmpty()) return reply.Send();
        // This runs after the handler may have returned, so a throw needs FailOnError to become a
        // reply. That includes an error from CancelReset itself, which then takes the place of
        // MailFailed.
        reply.FailOnError([&] {
            // A link that was not delivered should not use up one of the account's open resets.
            accounts.CancelReset(reset.token);
            throw ProtocolError(ErrorCode::MailFailed, failure);
        });
    });
}

void AuthService::SetDisabled(const QJsonObject& request, const Reply& reply) {
    if (!request[u"disabled"].isBool()) throw ProtocolError::Invalid("\"disabled\" must be a boolean");
    accounts.SetDisabled(Json::TextAt(request, "email"), request[u"disabled"].toBool());
    reply.Send();
}

void AuthService::DeleteAccountOf(const QJsonObject& request, const Reply& reply) {
    accounts.DeleteByEmail(Json::TextAt(request, "email"));
    reply.Send();
}

void AuthService::Recheck(Session& session) {
    try {
        // While the sign-in holds, only the address can have changed for the session, so the
        // caller is not replaced and what it has going continues.
        session.SetEmail(accounts.Resolve(session.GetCaller().tokenHash).account.email);
    } catch (const ProtocolError& error) {
        // Not knowing is no reason to sign a student out; their next hello will tell.
        if (error.Code() == ErrorCode::StorageFailed) {
            return session.CloseWith(CloseCode::ServerTrouble, "The database failed");
        }
        // A copy, because SpeakFor replaces the caller that GetCaller refers to.
        const QString ended = session.GetCaller().tokenHash;
        // The refusal keeps the token, so that the event is told only while no hello has come since.
        session.SpeakFor({.role = Caller::Role::Refused, .tokenHash = ended});
        // After the reply to the request that ended the sign-in, which may have come on this connection.
        QTimer::singleShot(0, &session, [&session, ended] {
            // A hello may have come before the timer fired. One that succeeded changes the role;
            // one that failed leaves the session refused but without this token. So both are
            // compared, and the event is sent in neither case.
            const Caller& caller = session.GetCaller();
            if (caller.role == Caller::Role::Refused && caller.tokenHash == ended) {
                session.Send(R"({"event":"signedOut"})");
            }
        });
    }
}

}  // namespace Server
