/*
 * Reads and writes accounts, their sign-ins and their reset tokens as SQL rows. Lookups by token
 * hash join the accounts table, so the caller gets the whole account in one query. Changes to
 * accounts and sign-ins are followed by an announcement of the uid; changes to resets are not.
 * Columns are matched by position in reads and inserts, so the statements depend on the column
 * order of the tables.
 */
#include "server/storage/AccountTable.h"

namespace Server {

namespace {

constexpr int maxSignInsPerAccount = 200;

/// From rows that begin with the columns of the accounts table.
std::optional<AccountRow> FirstAccount(const Database::Rows& rows) {
    if (rows.isEmpty()) return std::nullopt;
    // The order is uid, email, password hash, disabled, failures, locked until. Put writes the
    // same order, so the two must change together. Columns after the sixth are ignored, which lets
    // FindSignIn append one of its own.
    const QVariantList& row = rows[0];
    return AccountRow{row[0].toString(), row[1].toString(), row[2].toString(),
                      row[3].toBool(),   row[4].toInt(),    row[5].toLongLong()};
}

}  // namespace

std::optional<AccountRow> AccountTable::WithEmail(const QString& email) {
    return FirstAccount(database.Run("SELECT * FROM accounts WHERE email = ?", {email}));
}

std::optional<AccountRow> AccountTable::WithUid(const QString& uid) {
    return FirstAccount(database.Run("SELECT * FROM accounts WHERE uid = ?", {uid}));
}

// The uid decides between a new row and an update, so an account can change its email and stay the
// same account.
void AccountTable::Put(const AccountRow& account) {
    database.Run(
        "INSERT INTO accounts VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (uid) DO UPDATE SET email = excluded.email,"
        " password_hash = excluded.password_hash, disabled = excluded.disabled,"
        " failures = excluded.failures, locked_until = excluded.locked_until",
        {account.uid, account.email, account.passwordHash, int(account.disabled), account.failures,
         account.lockedUntil});
    database.AnnounceAccount(account.uid);
}

void AccountTable::Remove(const QString& uid) {
    database.Run("DELETE FROM accounts WHERE uid = ?", {uid});
    database.AnnounceAccount(uid);
}

std::optional<SignInRow> AccountTable::FindSignIn(const QString& tokenHash) {
    const auto rows = database.Run(
        "SELECT accounts.*, proved_at FROM sign_ins JOIN accounts USING (uid) WHERE token_hash = ?", {tokenHash});
    if (rows.isEmpty()) return std::nullopt;
    // `proved_at` comes after the account's columns and is therefore the last. The account is
    // present because the rows are not empty.
    return SignInRow{tokenHash, *FirstAccount(rows), rows[0].last().toLongLong()};
}

// A known token hash gets a fresh proof instead of a second row, and moves to the newest place.
// With orders 1, 2 and 3, proving the first again gives it 4, and 2 becomes the oldest.
void AccountTable::PutSignIn(const SignInRow& signIn) {
    const QString& uid = signIn.account.uid;
    // The order tells apart the proofs of one second, which would otherwise all count as the newest.
    database.Run(
        "INSERT INTO sign_ins VALUES (?, ?, ?, (SELECT COALESCE(MAX(proved_order), 0) + 1 FROM sign_ins WHERE uid = ?))"
        " ON CONFLICT (token_hash) DO UPDATE SET proved_at = excluded.proved_at, proved_order = excluded.proved_order",
        {signIn.tokenHash, uid, signIn.provedAt, uid});
    // Runs after the insert, so the new sign-in counts too. It has the highest order and is kept;
    // a 201st row pushes out the one with the lowest.
    database.Run(
        "DELETE FROM sign_ins WHERE uid = ? AND token_hash NOT IN (SELECT token_hash FROM sign_ins WHERE uid = ?"
        " ORDER BY proved_order DESC, proved_at DESC LIMIT ?)",
        {uid, uid, maxSignInsPerAccount});
    database.AnnounceAccount(uid);
}

void AccountTable::RemoveSignIn(const SignInRow& signIn) {
    database.Run("DELETE FROM sign_ins WHERE token_hash = ?", {signIn.tokenHash});
    database.AnnounceAccount(signIn.account.uid);
}

void AccountTable::RemoveSignInsExcept(const QString& uid, const QString& keptTokenHash) {
    // In SQL a comparison with NULL is never true, so without COALESCE a NULL hash would delete
    // nothing instead of every sign-in.
    database.Run("DELETE FROM sign_ins WHERE uid = ? AND token_hash <> COALESCE(?, '')", {uid, keptTokenHash});
    database.AnnounceAccount(uid);
}

// A reset ends at the very second it names: one that expires at 1000 is found at 999 but not at
// 1000. RemoveExpiredResets uses the exact opposite test, so no row falls between the two.
std::optional<AccountRow> AccountTable::FindReset(const QString& tokenHash, qint64 now) {
    return FirstAccount(
        database.Run("SELECT accounts.* FROM resets JOIN accounts USING (uid) WHERE token_hash = ? AND expires_at > ?",
                     {tokenHash, now}));
}

int AccountTable::CountResets(const QString& uid) {
    // A COUNT gives one row even when nothing matches, so the indexing holds. Expired resets count
    // until they are removed.
    return database.Run("SELECT COUNT(*) FROM resets WHERE uid = ?", {uid})[0][0].toInt();
}

void AccountTable::AddReset(const QString& tokenHash, const QString& uid, qint64 expiresAt) {
    database.Run("INSERT INTO resets VALUES (?, ?, ?)", {tokenHash, uid, expiresAt});
}

void AccountTable::RemoveReset(const QString& tokenHash) {
    database.Run("DELETE FROM resets WHERE token_hash = ?", {tokenHash});
}

void AccountTable::RemoveResetsOf(const QString& uid) {
    database.Run("DELETE FROM resets WHERE uid = ?", {uid});
}

void AccountTable::RemoveExpiredResets(qint64 now) {
    database.Run("DELETE FROM resets WHERE expires_at <= ?", {now});
}

}  // namespace Server
