#pragma once

#include <QHttpServer>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QWebSocketServer>

#include "server/Gateway.h"

namespace Server {

/// The listening port. It waits for the head of each connection's request and passes the connection on, as a session
/// or to the web pages, under the limits of size and time that Qt's servers lack.
class Doorway : public QTcpServer {
public:
    /// With a certificate in `tls`, every connection is encrypted.
    explicit Doorway(QSslConfiguration tls);

    /// Call after listen(), before the event loop runs.
    void Serve(Gateway& gateway, QHttpServer& pages);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    /// The socket under a new WebSocket, which does not tell it.
    QTcpSocket* TakeUpgraded(const QWebSocket& upgraded);
    void PassOn(QTcpSocket* socket, const QByteArray& head);

    const QSslConfiguration tls;
    QWebSocketServer upgrader;
    QList<QPointer<QTcpSocket>> upgrading;
    QTimer heartbeat;
};

}  // namespace Server
