#pragma once

#include <QJsonObject>
#include <QWebSocket>

#include "server/DataFolder.h"

namespace Server {

/// A blocking connection, with the teacher key, to the server that runs on a data folder.
class TeacherConnection {
public:
    /// Throws OperatorError when no server answers there.
    explicit TeacherConnection(const DataFolder& folder);

    /// The reply. Throws ProtocolError for a refusal, and OperatorError when the connection breaks.
    QJsonObject Call(QJsonObject request);

private:
    /// Runs the event loop until `done` holds.
    void Await(const std::function<bool()>& done, std::chrono::seconds limit);

    const QUrl address;
    std::optional<QByteArray> reply;
    QWebSocket socket;
};

}  // namespace Server
