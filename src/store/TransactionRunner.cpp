#include "store/TransactionRunner.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

using namespace std::chrono_literals;

Task<> TransactionRunner::Run(TransactionFunction function, std::shared_ptr<AccountData> account) {
    constexpr int mostRuns = 100;
    Backoff pauses(10ms, 2s);
    for (int run = 1;; ++run) {
        try {
            co_return co_await RunOnce(function, account);
        } catch (const ProtocolError& error) {
            if (error.Code() != ErrorCode::Conflict || run == mostRuns) throw StoreFailure(error);
        }
        co_await Pause(pauses.Next());
    }
}

Task<> TransactionRunner::RunOnce(TransactionFunction function, std::shared_ptr<AccountData> account) {
    // The account's earlier writes come first, or they would later undo what the transaction did.
    if (account) co_await account->queue->Flush();

    StoreTransaction transaction([this, account](const QJsonObject& request) {
        if (account != signedIn) throw ProtocolError(ErrorCode::Unauthenticated, "The sign-in has ended");
        return connection.Request(request);
    });
    try {
        co_await function(transaction);
    } catch (...) {
        if (!transaction.commit.reads.isEmpty()) connection.Request(Requests::Release(transaction.commit.reads.keys()));
        throw;
    }

    const QJsonObject reply = co_await Settle(transaction.commit, transaction.send);
    if (account) account->cache.RememberCommit(transaction.commit.writes, DocumentState::AllIn(reply));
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

Future<> TransactionRunner::Pause(std::chrono::milliseconds time) {
    const Promise<> over;
    QTimer::singleShot(time, this, [over] { over.Resolve(); });
    return over.GetFuture();
}
