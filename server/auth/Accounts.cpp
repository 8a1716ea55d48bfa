/*
 * Decides who may have an account or a sign-in, and writes the outcome to the account table inside
 * database transactions. Sign-ins and resets are looked up by the hash of their token. Calls that
 * need no password work run to their end at once. The others check what they can, pass the slow
 * hashing to `passwords`, and finish in a continuation that reads the table again, because
 * accounts, sign-ins and resets may change while the hash waits. That second check is the one that
 * counts; the first only spares useless hashing.
 */
#include "server/auth/Accounts.h"

#include "protocol/Email.h"
#include "protocol/Path.h"
#include "server/auth/Secrets.h"

namespace Server {

namespace {

// Times are in seconds.
constexpr qint64 recentFor = 5 * 60;
/// The sign-in screen tries a wrong password twice, so a student gets five goes.
constexpr int failuresToLock = 10;
constexpr qint64 lockedFor = 5 * 60;
constexpr qint64 resetValidFor = 60 * 60;
/// Keeps a stranger from flooding somebody's inbox.
constexpr int maxOpenResets = 5;

// Normalises before it checks, and returns the normal form. Storing and looking up both go through
// here, so that they compare the same spelling.
QString CheckedEmail(const QString& text) {
    QString email = NormalEmail(text);
    if (!IsEmailAddress(email)) throw ProtocolError(ErrorCode::InvalidEmail, "The e-mail address is badly formed");
    return email;
}

AccountRow Existing(const std::optional<AccountRow>& account) {
    if (!account) throw ProtocolError(ErrorCode::UserNotFound, "There is no account with this e-mail address");
    return *account;
}

AccountRow Enabled(const AccountRow& account) {
    if (account.disabled) throw ProtocolError(ErrorCode::UserDisabled, "The account is disabled");
    return account;
}

}  // namespace

// `throwAways` takes `this->clock` because the parameter has been moved from by then. This relies
// on `clock` being declared before `throwAways` in the class.
Accounts::Accounts(Database& database, WallClock clock, qsizetype passwordBacklog)
    : database(database),
      table(database),
      clock(std::move(clock)),
      passwords(passwordBacklog),
      throwAways(database, table, this->clock) {}

SignInRow Accounts::Resolve(const QString& tokenHash) {
    const std::optional<SignInRow> signIn = table.FindSignIn(tokenHash);
    if (!signIn) throw ProtocolError(ErrorCode::Unauthenticated, "The sign-in has ended");
    Enabled(signIn->account);
    return *signIn;
}

// The uid is drawn before the hash is made, so both RequireFree calls compare against the same new
// account.
void Accounts::Create(QObject* party, const QString& email, const QString& password, const QString& token,
                      OnSignIn done, OnError onError, bool isThrowAway) {
    const AccountRow draft{RandomId(), CheckedEmail(email)};
    RequireFree(draft.email, draft.uid);
    RequireUnused(token);
    const auto store = [=, this](const QString& hash) {
        AccountRow account = draft;
        account.passwordHash = hash;
        database.Transact([&] {
            throwAways.EndThoseDue();
            // Somebody else may have taken the address while the hash was made. It must come
            // before Free and Put, so that an address in use is refused before anything is changed
            // for it.
            RequireFree(account.email, account.uid);
            throwAways.Free(account.email);
            table.Put(account);
            if (isThrowAway) throwAways.Mark(account.uid);
            // Throws if a `signOut` for this token came during the hashing; `done` below is then
            // not reached, and the error goes to `onError`.
            PutNewSignIn(token, account);
        });
        done(account, token);
    };
    passwords.Hash(party, password, store, std::move(onError));
}

void Accounts::SignIn(QObject* party, const QString& email, const QString& password, const QString& token,
                      OnSignIn done, OnError onError) {
    RequireUnused(token);
    // Runs inside the transaction of Prove, while `answer` runs after it, so a sign-in that cannot
    // be stored is not reported as made.
    const auto record = [=, this](const AccountRow& account) { PutNewSignIn(token, account); };
    const auto answer = [=](const AccountRow& account) { done(account, token); };
    Prove(party, Enabled(Find(email)), password, record, answer, std::move(onError));
}

void Accounts::Reauthenticate(QObject* party, const QString& tokenHash, const QString& password, OnDone done,
                              OnError onError) {
    const auto record = [=, this](const AccountRow&) {
        // Resolves again, since the sign-in may have ended during the password check, and putting
        // it back unasked would revive it. The new time lets ResolveRecent pass for another five
        // minutes.
        table.PutSignIn({tokenHash, Resolve(tokenHash).account, Now()});
    };
    Prove(party, Resolve(tokenHash).account, password, record, std::move(done), std::move(onError));
}

void Accounts::ChangePassword(QObject* party, const QString& tokenHash, const QString& password, OnDone done,
                              OnError onError) {
    // Only this first check asks for a recent proof. The continuation uses plain Resolve, so a
    // sign-in that grows older than five minutes while the hash waits still gets its new password.
    const AccountRow account = ResolveRecent(tokenHash).account;
    const auto store = [=, this](const QString& hash) {
        database.Transact([&] { SetPassword(Resolve(tokenHash).account, hash, tokenHash); });
        done(account);
    };
    passwords.Hash(party, password, store, std::move(onError));
}

AccountRow Accounts::ChangeEmail(const QString& tokenHash, const QString& email) {
    AccountRow account;
    database.Transact([&] {
        account = ResolveRecent(tokenHash).account;
        account.email = CheckedEmail(email);
        // Passing the account's own uid lets a student keep the address they have, for instance in
        // another spelling.
        RequireFree(account.email, account.uid);
        throwAways.Free(account.email);
        table.Put(account);
        table.RemoveResetsOf(account.uid);  // They went to the old address.
    });
    return account;
}

void Accounts::Delete(const QString& tokenHash) {
    database.Transact([&] { table.Remove(ResolveRecent(tokenHash).account.uid); });
}

void Accounts::SignOut(const QString& tokenHash) {
    // Noted even when the table has no such sign-in: the `signOut` may have overtaken the request
    // that makes it, and RequireUnused then stops that request when its hash is ready.
    endedTokens.Add(tokenHash, Now());
    database.Transact([&] {
        if (const auto signIn = table.FindSignIn(tokenHash)) table.RemoveSignIn(*signIn);
    });
}

void Accounts::SetDisabled(const QString& email, bool disabled) {
    database.Transact([&] {
        AccountRow account = Find(email);
        // Sign-ins are not touched here. Resolve refuses them for as long as the flag is set.
        account.disabled = disabled;
        table.Put(account);
    });
}

void Accounts::DeleteByEmail(const QString& email) {
    database.Transact([&] { table.Remove(Find(email).uid); });
}

Accounts::Reset Accounts::BeginReset(const QString& email) {
    const Reset reset{CheckedEmail(email), Secrets::NewToken()};
    database.Transact([&] {
        const AccountRow account = Enabled(Find(email));
        // Expired resets go first, so that they do not count against the limit. With five still
        // open, a sixth is refused until one expires, is cancelled or is removed by a new password
        // or address.
        table.RemoveExpiredResets(Now());
        if (table.CountResets(account.uid) >= maxOpenResets) {
            throw ProtocolError(ErrorCode::TooManyRequests, "Too many reset mails were sent; use one of them");
        }
        table.AddReset(Secrets::HashToken(reset.token), account.uid, Now() + resetValidFor);
    });
    return reset;
}

void Accounts::CancelReset(const QString& token) {
    database.Transact([&] { table.RemoveReset(Secrets::HashToken(token)); });
}

AccountRow Accounts::ResolveReset(const QString& token) {
    const std::optional<AccountRow> account = table.FindReset(Secrets::HashToken(token), Now());
    if (!account) throw ProtocolError(ErrorCode::Unauthenticated, "This link has expired or has been used");
    return Enabled(*account);
}

void Accounts::FinishReset(const QString& token, const QString& password, OnDone done, OnError onError) {
    const AccountRow account = ResolveReset(token);
    const auto store = [=, this](const QString& hash) {
        // Resolves the token a second time because the same link may have been sent twice, with
        // both requests past the first check. SetPassword removes the account's resets, so the
        // later one fails here.
        database.Transact([&] { SetPassword(ResolveReset(token), hash, {}); });
        done(account);
    };
    passwords.Hash(nullptr, password, store, std::move(onError));
}

AccountRow Accounts::Find(const QString& email) {
    const std::optional<AccountRow> account = table.WithEmail(CheckedEmail(email));
    // A throw-away account that has ended counts as missing, even while its row is still in the
    // table.
    return Existing(account && throwAways.HasEnded(*account) ? std::nullopt : account);
}

SignInRow Accounts::ResolveRecent(const QString& tokenHash) {
    SignInRow signIn = Resolve(tokenHash);
    // A password proved at second 1000 is still recent at 1300 and too old at 1301.
    if (Now() - signIn.provedAt > recentFor)
        throw ProtocolError(ErrorCode::RecentSignInNeeded, "Enter the password again first");
    return signIn;
}

void Accounts::RequireFree(const QString& email, const QString& uid) {
    const std::optional<AccountRow> owner = table.WithEmail(email);
    // An owner blocks the address unless it is the account itself or a throw-away that yields.
    if (owner && owner->uid != uid && !throwAways.Yields(*owner))
        throw ProtocolError(ErrorCode::EmailInUse, "Another account has this e-mail address");
}

void Accounts::RequireUnlocked(const AccountRow& account) {
    if (Now() < account.lockedUntil)
        throw ProtocolError(ErrorCode::TooManyRequests, "Too many wrong passwords; try again later");
}

void Accounts::RequireUnused(const QString& token) {
    const QString hash = Secrets::HashToken(token);
    if (endedTokens.Contains(hash, Now())) {
        throw ProtocolError(ErrorCode::Unauthenticated, "The sign-in was ended before it was made");
    }
    // A sender may propose a token that is taken, and the table would then renew that sign-in instead.
    if (table.FindSignIn(hash)) throw ProtocolError::Invalid("Another sign-in has this token");
}

void Accounts::PutNewSignIn(const QString& token, const AccountRow& account) {
    // Two requests with the same token may both pass the check made before their hashing. The
    // second to get here finds the first one's sign-in and fails.
    RequireUnused(token);
    table.PutSignIn({Secrets::HashToken(token), account, Now()});
}

// `account` is the row as it was when the check began. What is judged and written is the row read
// afresh, so changes made in the meantime are not overwritten.
void Accounts::Prove(QObject* party, const AccountRow& account, const QString& password, OnDone record, OnDone done,
                     OnError onError) {
    RequireUnlocked(account);
    const auto judge = [=, this](bool matches) {
        AccountRow current;
        database.Transact([&] {
            current = Enabled(Existing(table.WithUid(account.uid)));
            // Guesses that were sent side by side all passed the first check.
            RequireUnlocked(current);
            // The hash that was checked must still be the account's: if the password was changed
            // during the check, the old one counts as wrong.
            matches = matches && current.passwordHash == account.passwordHash;
            current.failures = matches ? 0 : current.failures + 1;
            // The tenth wrong password in a row, at second 1000, sets the lock to 1300 and the
            // count back to 0. Until 1300 even the right password is refused; then ten new tries
            // begin.
            if (current.failures >= failuresToLock) {
                current.failures = 0;
                current.lockedUntil = Now() + lockedFor;
            }
            table.Put(current);
            if (matches) record(current);
        });
        // Thrown only after the transaction has ended, so that the failure just counted is stored.
        if (!matches) throw ProtocolError(ErrorCode::WrongPassword, "The password is wrong");
        done(current);
    };
    passwords.Verify(party, password, account.passwordHash, judge, std::move(onError));
}

// Also lifts a lock, and removes open resets so that an older link cannot replace the new
// password.
void Accounts::SetPassword(AccountRow account, const QString& hash, const QString& keptTokenHash) {
    account.passwordHash = hash;
    account.failures = 0;
    account.lockedUntil = 0;
    table.Put(account);
    table.RemoveSignInsExcept(account.uid, keptTokenHash);
    table.RemoveResetsOf(account.uid);
}

}  // namespace Server
