#pragma once

#include "server/store/Committer.h"
#include "server/store/Leases.h"
#include "server/store/Listeners.h"

namespace Server {

/// The document store's requests. Each answers through `reply`, or throws ProtocolError.
class StoreService {
public:
    StoreService(Database& database, WallClock clock);

    void Get(const QJsonObject& request, const Reply& reply);
    void List(const QJsonObject& request, const Reply& reply);
    void Apply(const QJsonObject& request, const Reply& reply);
    void Release(const QJsonObject& request, const Reply& reply);
    void Listen(const QJsonObject& request, const Reply& reply);
    void Unlisten(const QJsonObject& request, const Reply& reply);
    // For the teacher.
    void Export(const QJsonObject& request, const Reply& reply);
    void DeleteTree(const QJsonObject& request, const Reply& reply);

    void FinishCommitsOf(const Session& session) { committer.FinishFor(session); }
    /// Ends the session's listeners and leases.
    void Forget(Session* session);

private:
    Database& database;
    DocumentTable documents;
    Leases leases;
    Listeners listeners;
    Committer committer;
};

}  // namespace Server
