#include "store/TransactionRunner.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

Future<> TransactionRunner::Run(TransactionFunction function, std::shared_ptr<AccountData> account,
                                WhenTheLineIsDown whenDown) {
    return transactions.Spawn(RunToTheEnd(std::move(function), std::move(account), whenDown));
}

Task<> TransactionRunner::RunToTheEnd(TransactionFunction function, std::shared_ptr<AccountData> account,
                                      WhenTheLineIsDown whenDown) {
    // Reconnecting counts against the patience alone.
    constexpr int mostConflicts = 100;
    ++running;
    const auto ended = qScopeGuard([this] { --running; });

    // Without a network, a transaction fails at once. With one, a line that is down (the app has just started, or is
    // reconnecting after a blip) or drops before the commit has gone out leaves nothing applied, so then it may run
    // again on the next connection, for a while.
    const bool mayWait = whenDown == WhenTheLineIsDown::Wait && connection.Network().IsReachable();
    std::optional<QDeadlineTimer> patience;
    const StoreOptions& options = connection.Options();
    Backoff reconnects(options.firstRetryDelay, options.longestRetryDelay);
    Backoff pauses(options.firstConflictDelay, options.longestConflictDelay);
    for (int conflicts = 0;;) {
        std::optional<Commit> commit;
        try {
            commit = co_await Prepare(function, account);
        } catch (const ProtocolError& error) {
            if (error.Code() != ErrorCode::NoConnection || !mayWait) throw StoreFailure(error);
            if (!patience) patience.emplace(options.reconnectPatience);
            if (patience->hasExpired()) throw StoreFailure(error);
        }
        if (!commit) {
            ++waiting;
            const auto back = qScopeGuard([this] { --waiting; });
            co_await Pause(reconnects.Next());
            continue;
        }

        try {
            const QJsonObject reply = co_await Settle(*commit, SenderFor(account));
            if (account) account->cache.RememberCommit(commit->writes, DocumentState::AllIn(reply));
            co_return;
        } catch (const ProtocolError& error) {
            // A commit whose outcome is not known may have been applied, so it is never made again under a new number.
            if (error.Code() != ErrorCode::Conflict || ++conflicts == mostConflicts) throw StoreFailure(error);
        }
        co_await Pause(pauses.Next());
    }
}

Task<Commit> TransactionRunner::Prepare(TransactionFunction function, std::shared_ptr<AccountData> account) {
    // The account's earlier writes come first, or they would later undo what the transaction did.
    if (account) co_await account->queue->Flush();

    StoreTransaction transaction(SenderFor(account));
    try {
        co_await function(transaction);
    } catch (...) {
        if (!transaction.commit.reads.isEmpty()) connection.Request(Requests::Release(transaction.commit.reads.keys()));
        throw;
    }
    co_return transaction.commit;
}

Task<QJsonObject> TransactionRunner::Settle(Commit commit, StoreTransaction::Sender send) {
    commit.writer = writer;
    commit.sequence = ++lastSequence;
    unsettled.insert(commit.sequence);
    const auto settle = qScopeGuard([&] { unsettled.erase(commit.sequence); });

    const StoreOptions& options = connection.Options();
    Backoff pauses(options.firstRetryDelay, options.longestRetryDelay);
    std::optional<QDeadlineTimer> patience;
    for (;;) {
        commit.settled = *unsettled.begin() - 1;
        try {
            co_return co_await send(Requests::Apply(commit));
        } catch (const ProtocolError& error) {
            if (!patience) patience.emplace(options.commitPatience);
            if (error.Code() != ErrorCode::NoConnection || patience->hasExpired()) throw;
        }
        co_await Pause(pauses.Next());
    }
}

StoreTransaction::Sender TransactionRunner::SenderFor(std::shared_ptr<AccountData> account) {
    return [this, account](const QJsonObject& request) {
        if (account != signedIn) throw ProtocolError(ErrorCode::Unauthenticated, "The sign-in has ended");
        return connection.Request(request);
    };
}

Future<> TransactionRunner::Pause(std::chrono::milliseconds time) {
    const Promise<> over;
    QTimer::singleShot(time, this, [over] { over.Resolve(); });
    return over.GetFuture();
}
