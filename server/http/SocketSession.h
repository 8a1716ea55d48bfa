#pragma once

#include <QWebSocket>

#include "server/Gateway.h"

namespace Server {

/// A session over a WebSocket. It owns the socket and the transport under it, and deletes itself when they close.
class SocketSession : public Session {
    Q_OBJECT

public:
    SocketSession(QWebSocket* socket, QTcpSocket* transport, Gateway& gateway);
    ~SocketSession() override;

    void Send(const QByteArray& message) override;
    void Close() override;
    void CloseWith(CloseCode code, const QString& reason) override;

    /// Call at a steady beat: pings a quiet client, and drops one that has stayed silent for three beats.
    void Beat();

private:
    void Receive(const QByteArray& message, bool asText);
    void LimitMessageSize();
    void CloseIfNotReading();

    QWebSocket* const socket;
    QTcpSocket* const transport;
    Gateway& gateway;
    bool speaksText = false;
    bool closed = false;
    int silentBeats = 0;
};

}  // namespace Server
