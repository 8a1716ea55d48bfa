#pragma once

#include <QTimer>

#include "protocol/Messages.h"
#include "server/WallClock.h"
#include "server/storage/AccountTable.h"
#include "server/storage/ThrowAwayTable.h"

namespace Server {

/// Registration learns whether an address is free by making an account for it, which its device deletes at once. The
/// server knows such an account for what it is, so that a device that never comes back leaves nothing that keeps the
/// address from its student: it ends each a few minutes after it was made, and a new account for the address takes the
/// address from it. Nothing but its deletion is done with it.
class ThrowAwayAccounts {
public:
    static constexpr qint64 lastsFor = Requests::throwAwayAccountSeconds;

    ThrowAwayAccounts(Database& database, AccountTable& accounts, WallClock clock);

    /// Inside the transaction that makes it.
    void Mark(const QString& uid);
    /// Whether it is a throw-away account, which holds its address against nobody.
    [[nodiscard]] bool Yields(const AccountRow& account);
    /// Whether it is one whose time is up, which counts as gone until it is deleted.
    [[nodiscard]] bool HasEnded(const AccountRow& account);
    /// Inside a transaction: deletes the throw-away account that holds the address, if there is one.
    void Free(const QString& email);
    /// Inside a transaction: deletes those whose time is up. Runs every half minute, and whenever an account is made.
    void EndThoseDue();

private:
    [[nodiscard]] qint64 Now() const { return clock().seconds; }

    Database& database;
    AccountTable& accounts;
    ThrowAwayTable table;
    const WallClock clock;
    QTimer sweeper;
};

}  // namespace Server
