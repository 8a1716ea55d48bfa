#pragma once

#include "server/storage/Database.h"

namespace Server {

struct AccountRow {
    QString uid;
    QString email;
    QString passwordHash;
    bool disabled = false;
    int failures = 0;  ///< wrong passwords in a row
    qint64 lockedUntil = 0;
};

struct SignInRow {
    QString tokenHash;
    AccountRow account;
    qint64 provedAt = 0;  ///< when the password was last given with this token
};

/// Accounts, with their sign-ins and reset links. Whatever writes runs inside a transaction, and announces the
/// account when open connections may be affected.
class AccountTable {
public:
    explicit AccountTable(Database& database) : database(database) {}

    [[nodiscard]] std::optional<AccountRow> WithEmail(const QString& email);
    [[nodiscard]] std::optional<AccountRow> WithUid(const QString& uid);
    void Put(const AccountRow& account);
    void Remove(const QString& uid);

    [[nodiscard]] std::optional<SignInRow> FindSignIn(const QString& tokenHash);
    /// Also ends the account's oldest sign-ins when it has too many.
    void PutSignIn(const SignInRow& signIn);
    void RemoveSignIn(const SignInRow& signIn);
    void RemoveSignInsExcept(const QString& uid, const QString& keptTokenHash);

    [[nodiscard]] std::optional<AccountRow> FindReset(const QString& tokenHash, qint64 now);
    [[nodiscard]] int CountResets(const QString& uid);
    void AddReset(const QString& tokenHash, const QString& uid, qint64 expiresAt);
    void RemoveReset(const QString& tokenHash);
    void RemoveResetsOf(const QString& uid);
    void RemoveExpiredResets(qint64 now);

private:
    Database& database;
};

}  // namespace Server
