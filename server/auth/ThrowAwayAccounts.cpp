/*
 * Keeps end times by uid beside the accounts, and removes marked accounts that are overdue or
 * whose address is wanted. Mark, Free and EndThoseDue open no transaction of their own; the
 * sweeper wraps its call in one.
 */
#include "server/auth/ThrowAwayAccounts.h"

#include "protocol/ProtocolError.h"

namespace Server {

using namespace std::chrono_literals;

ThrowAwayAccounts::ThrowAwayAccounts(Database& database, AccountTable& accounts, WallClock clock)
    : database(database), accounts(accounts), table(database), clock(std::move(clock)) {
    sweeper.callOnTimeout([this] {
        // An exception must not escape into the event loop. The next round tries again 30 seconds
        // later.
        try {
            this->database.Transact([this] { EndThoseDue(); });
        } catch (const ProtocolError& error) {
            qWarning("Could not end the throw-away accounts that are due: %s", error.what());
        }
    });
    sweeper.start(30s);
}

void ThrowAwayAccounts::Mark(const QString& uid) {
    table.Add(uid, Now() + lastsFor);
}

bool ThrowAwayAccounts::Yields(const AccountRow& account) {
    return table.EndOf(account.uid).has_value();
}

bool ThrowAwayAccounts::HasEnded(const AccountRow& account) {
    const std::optional<qint64> end = table.EndOf(account.uid);
    // The end itself counts as over: an end of 500 has passed when the clock reads 500.
    return end && *end <= Now();
}

void ThrowAwayAccounts::Free(const QString& email) {
    const std::optional<AccountRow> owner = accounts.WithEmail(email);
    if (owner && Yields(*owner)) accounts.Remove(owner->uid);
}

void ThrowAwayAccounts::EndThoseDue() {
    for (const QString& uid : table.EndedBy(Now())) accounts.Remove(uid);
}

}  // namespace Server
