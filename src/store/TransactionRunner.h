#pragma once

#include <set>

#include "store/AccountData.h"
#include "store/StoreTransaction.h"

/// Runs transactions: again after a conflict, and never to a second effect.
class TransactionRunner : public QObject {
public:
    /// `signedIn` is the store's current account, which a transaction must not outlast.
    TransactionRunner(ServerConnection& connection, const std::shared_ptr<AccountData>& signedIn)
        : connection(connection), signedIn(signedIn) {}

    /// As `account`, which is none for a transaction that was begun while nobody was signed in.
    Task<> Run(TransactionFunction function, std::shared_ptr<AccountData> account);

private:
    Task<> RunOnce(TransactionFunction function, std::shared_ptr<AccountData> account);
    /// Sends the commit until its outcome is known, or patience runs out.
    Task<QJsonObject> Settle(Commit commit, StoreTransaction::Sender send);
    Future<> Pause(std::chrono::milliseconds time);

    ServerConnection& connection;
    const std::shared_ptr<AccountData>& signedIn;
    const QString writer = RandomId();
    qint64 lastSequence = 0;
    std::set<qint64> unsettled;
};
