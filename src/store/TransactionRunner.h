#pragma once

#include <set>

#include "engine/tasks/TaskScope.h"
#include "store/AccountData.h"
#include "store/StoreTransaction.h"

/// Runs transactions: again after a conflict or a dropped line, and never to a second effect.
class TransactionRunner : public QObject {
public:
    /// `signedIn` is the store's current account, which a transaction must not outlast.
    TransactionRunner(ServerConnection& connection, const std::shared_ptr<AccountData>& signedIn)
        : connection(connection), signedIn(signedIn) {}

    /// As `account`, which is none for a transaction that was begun while nobody was signed in.
    Future<> Run(TransactionFunction function, std::shared_ptr<AccountData> account, WhenTheLineIsDown whenDown);
    /// Whether a transaction is under way, other than one that merely waits for the server to come back.
    [[nodiscard]] bool IsBusy() const { return running > waiting; }

private:
    Task<> RunToTheEnd(TransactionFunction function, std::shared_ptr<AccountData> account, WhenTheLineIsDown whenDown);
    /// Runs the function, after the account's earlier writes. Nothing is applied yet.
    Task<Commit> Prepare(TransactionFunction function, std::shared_ptr<AccountData> account);
    /// Sends the commit until its outcome is known, or patience runs out.
    Task<QJsonObject> Settle(Commit commit, StoreTransaction::Sender send);
    [[nodiscard]] StoreTransaction::Sender SenderFor(std::shared_ptr<AccountData> account);
    Future<> Pause(std::chrono::milliseconds time);

    ServerConnection& connection;
    const std::shared_ptr<AccountData>& signedIn;
    const QString writer = RandomId();
    qint64 lastSequence = 0;
    std::set<qint64> unsettled;
    int running = 0;
    int waiting = 0;
    TaskScope transactions;
};
