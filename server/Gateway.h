#pragma once

#include "server/auth/AuthService.h"
#include "server/store/StoreService.h"

namespace Server {

/// Takes the messages of sessions and hands each to its service. It knows nothing of sockets.
class Gateway : public QObject {
public:
    Gateway(Database& database, Accounts& accounts, QString teacherKey, MailSettings mail, WallClock clock);

    /// Call once for each session, before its first message. The session must not outlive the gateway.
    void Admit(Session& session);
    void Handle(Session& session, const QByteArray& message);

private:
    void Dispatch(const QJsonObject& request, const Reply& reply);
    void RecheckSessionsOf(const QStringList& uids);

    StoreService store;
    AuthService auth;
    QSet<Session*> sessions;
};

}  // namespace Server
