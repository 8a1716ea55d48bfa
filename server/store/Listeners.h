#pragma once

#include <QDeadlineTimer>
#include <map>
#include <set>

#include "server/Session.h"
#include "server/store/CollectionMirror.h"

namespace Server {

/// Tells listeners which documents changed. It learns only paths, from this server or another, and reads each changed
/// document when it is time to send: so a burst collapses by itself, and one encoded message serves every listener.
class Listeners : public QObject {
public:
    explicit Listeners(Database& database);

    /// Returns the reply's `documents` member: what stands at the path now.
    [[nodiscard]] QByteArray Add(Session& session, qint64 id, const Path& path);
    void Remove(Session* session, qint64 id);
    void Forget(Session* session);

private:
    struct Topic {
        std::set<std::pair<Session*, qint64>> listeners;
        std::set<DocumentPath> changed;
        CollectionMirror mirror;
        QDeadlineTimer quietAfter;
        QTimer sendTimer;
    };

    void Note(const QString& topicPath, const QString& documentPath);
    void SendChanges(Topic& topic, bool isDocument);

    DocumentTable documents;
    std::map<QString, Topic> topics;
    QHash<Session*, QHash<qint64, QString>> pathsBySession;
};

}  // namespace Server
