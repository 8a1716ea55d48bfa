#pragma once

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
class Leases {
public:
    /// Calls `read` once it is this request's turn, which may be at once.
    void Acquire(const DocumentPath& path, const Reply& reply, std::function<void()> read);
    /// Does nothing unless `holder` holds the lease.
    void Release(const DocumentPath& path, const Session* holder);
    void Forget(const Session* session);

private:
    struct Waiter {
        Reply reply;
        std::function<void()> read;
    };
    struct Line {
        const Session* holder = nullptr;
        /// By account.
        FairQueue<QString, Waiter> waiters;
        QTimer* expiry = nullptr;
    };

    void PassOn(const DocumentPath& path);

    QObject timerOwner;
    std::map<DocumentPath, Line> lines;
};

}  // namespace Server
