#pragma once

#include <QHash>

#include "server/WallClock.h"
#include "server/auth/EndedTokens.h"
#include "server/auth/Passwords.h"
#include "server/auth/ThrowAwayAccounts.h"
#include "server/storage/AccountTable.h"

namespace Server {

/// The rules of accounts and sign-ins. What it can tell at once, it throws as ProtocolError; calls that wait for a
/// password hash end later, in `done` or in `onError`. They check everything again then, in one transaction. Their
/// `party` is the connection that waits for them: see Passwords.
class Accounts {
public:
    using OnError = Passwords::OnError;
    using OnSignIn = std::function<void(const AccountRow& account, const QString& token)>;
    using OnDone = std::function<void(const AccountRow& account)>;

    Accounts(Database& database, WallClock clock, qsizetype passwordBacklog = Passwords::defaultBacklog);

    /// The sign-in that a token stands for, unless it has ended or its account is disabled.
    [[nodiscard]] SignInRow Resolve(const QString& tokenHash);

    // The new sign-in gets `token`, unless another sign-in has it: then the call fails with `invalid-argument`.
    /// A throw-away account is one that registration makes to test the address (see ThrowAwayAccounts).
    void Create(QObject* party, const QString& email, const QString& password, const QString& token, OnSignIn done,
                OnError onError, bool isThrowAway = false);
    void SignIn(QObject* party, const QString& email, const QString& password, const QString& token, OnSignIn done,
                OnError onError);
    void Reauthenticate(QObject* party, const QString& tokenHash, const QString& password, OnDone done,
                        OnError onError);
    void ChangePassword(QObject* party, const QString& tokenHash, const QString& password, OnDone done,
                        OnError onError);
    AccountRow ChangeEmail(const QString& tokenHash, const QString& email);
    void Delete(const QString& tokenHash);
    void SignOut(const QString& tokenHash);
    void SetDisabled(const QString& email, bool disabled);
    /// For the teacher, whose last resort it is: the account goes, with its sign-ins; its records stay.
    void DeleteByEmail(const QString& email);

    struct Reset {
        QString email;
        QString token;
    };
    /// The token is good for one new password within an hour.
    [[nodiscard]] Reset BeginReset(const QString& email);
    void CancelReset(const QString& token);
    /// The account whose password the token may still set.
    [[nodiscard]] AccountRow ResolveReset(const QString& token);
    /// Is never dropped: the web page that asks has no connection that lasts.
    void FinishReset(const QString& token, const QString& password, OnDone done, OnError onError);

private:
    [[nodiscard]] AccountRow Find(const QString& email);
    [[nodiscard]] SignInRow ResolveRecent(const QString& tokenHash);
    void RequireFree(const QString& email, const QString& uid);
    void RequireUnlocked(const AccountRow& account);
    /// Refuses a token that a sign-in has, or that a `signOut` has ended: its sender lost the reply to this sign-in
    /// and ends what the server may be making, or sent it twice.
    void RequireUnused(const QString& token);
    /// Adds the sign-in of a token that passes RequireUnused.
    void PutNewSignIn(const QString& token, const AccountRow& account);
    /// Checks the password and counts a wrong one. `record` runs in the transaction that accepts a right one.
    void Prove(QObject* party, const AccountRow& account, const QString& password, OnDone record, OnDone done,
               OnError onError);
    void SetPassword(AccountRow account, const QString& hash, const QString& keptTokenHash);
    [[nodiscard]] qint64 Now() const { return clock().seconds; }

    Database& database;
    AccountTable table;
    const WallClock clock;
    EndedTokens endedTokens;
    Passwords passwords;
    ThrowAwayAccounts throwAways;
};

}  // namespace Server
