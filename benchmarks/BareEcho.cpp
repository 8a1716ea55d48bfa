// A WebSocket echo on a free loopback port, which it prints: the floor for a read from the server.

#include <QCoreApplication>
#include <QWebSocket>
#include <QWebSocketServer>
#include <cstdio>

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    QWebSocketServer server({}, QWebSocketServer::NonSecureMode);
    QObject::connect(&server, &QWebSocketServer::newConnection, [&] {
        QWebSocket* socket = server.nextPendingConnection();
        QObject::connect(socket, &QWebSocket::textMessageReceived, socket, &QWebSocket::sendTextMessage);
    });
    server.listen(QHostAddress::LocalHost);
    std::printf("%d\n", server.serverPort());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
