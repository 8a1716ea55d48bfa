#pragma once

#include <QSet>
#include <QTimer>
#include <map>

#include "protocol/Path.h"
#include "server/FairQueue.h"
#include "server/Session.h"

namespace Server {

/// Lets the transactions on one document take turns. Without it, n students who read at once conflict n² times.
/// It only saves work: the version check of the commit is what keeps transactions right.
///
/// The accounts that wait for a document take turns, so that a student who sends many reads holds up only themselves.
/// Accounts cost nothing to make, so one whose lease ran out without a commit or a release waits behind every account
/// whose lease did not, and leases that run out one after another grow shorter, until a holder commits or releases.
class Leases {
public:
    /// Calls `read` once it is this request's turn, which may be at once.
    void Acquire(const DocumentPath& path, const Reply& reply, std::function<void()> read);
    /// Does nothing unless `holder` holds the lease.
    void Release(const DocumentPath& path, const Session* holder);
    void Forget(const Session* session);

private:
    struct Waiter {
        QString account;
        Reply reply;
        std::function<void()> read;
    };
    /// By account.
    using Waiters = FairQueue<QString, Waiter>;
    struct Line {
        const Session* holder = nullptr;
        QString holderAccount;
        Waiters waiters;
        /// Of the accounts whose last lease of the document ran out.
        Waiters lapsedWaiters;
        QSet<QString> lapsed;
        /// Leases that ran out since a holder last committed or released.
        int lapsesInARow = 0;
        QTimer* expiry = nullptr;
    };
    enum class Ending { Released, RanOut, HolderLeft };

    void PassOn(const DocumentPath& path, Ending ending);
    /// Moves the waiting reads of `account` from one queue to the other, in their order.
    static void Move(const QString& account, Waiters& from, Waiters& to);

    QObject timerOwner;
    std::map<DocumentPath, Line> lines;
};

}  // namespace Server
