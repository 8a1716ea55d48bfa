#pragma once

#include "protocol/Messages.h"
#include "server/Session.h"
#include "server/WallClock.h"
#include "server/storage/DocumentTable.h"
#include "server/storage/WriterTable.h"
#include "server/store/Leases.h"

namespace Server {

/// Applies commits, exactly once. Those that arrive in one turn of the event loop share one database transaction, and
/// so one wait for the disk: the slower the disk, the larger the groups.
class Committer {
public:
    Committer(Database& database, Leases& leases, WallClock clock);

    void Submit(Commit commit, const Reply& reply);
    /// Finishes the session's waiting commits now, so that its next request sees them.
    void FinishFor(const Session& session);

private:
    struct Job {
        Commit commit;
        Caller caller;
        Reply reply;
        std::optional<ProtocolError> error;
        QList<DocumentRow> written;
    };

    void FinishAll();
    void ApplyOnce(Job& job, qint64 version, Timestamp now);
    void Apply(Job& job, qint64 version, Timestamp now);
    void Repeat(Job& job, std::optional<ErrorCode> outcome);
    void Answer(Job& job);

    Database& database;
    DocumentTable documents;
    WriterTable writers;
    Leases& leases;
    const WallClock clock;
    std::vector<Job> waiting;
    QTimer endOfTurn;
    qint64 nextSweep = 0;
};

}  // namespace Server
