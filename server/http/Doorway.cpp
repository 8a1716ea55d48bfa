/*
 * Holds each new connection until the head of its first request is in, then sorts it. PassOn gives
 * /ws to the WebSocket server and other requests, once their declared length is accepted, to the
 * QHttpServer bound in Serve. After an upgrade, TakeUpgraded finds the TCP socket again and a
 * SocketSession takes over. A timer, kept as a named child of the socket, limits the time
 * throughout; it is deleted when a session begins.
 */
#include "server/http/Doorway.h"

#include <QSslSocket>

#include "server/http/Pictures.h"
#include "server/http/SocketSession.h"

namespace Server {

using namespace std::chrono_literals;

namespace {

constexpr qint64 maxHeadBytes = 16 << 10;
constexpr qint64 maxBodyBytes = Pictures::maxUploadBytes + (64 << 10);
constexpr auto timeForHead = 15s;
constexpr auto timeForExchange = 5min;
constexpr const char* deadlineName = "deadline";

QTimer* DeadlineOf(const QTcpSocket* socket) {
    return socket->findChild<QTimer*>(deadlineName);
}

/// The head's Content-Length, 0 without one. -1 for one that is not a number or comes twice: Qt's parser might read
/// another body from it than the limit was checked for.
qint64 DeclaredBodyBytes(const QByteArray& head) {
    std::optional<qint64> declared;
    // The first line is the request line, not a header. split() returns at least one element, so
    // sliced(1) holds even for an empty head.
    for (const QByteArray& line : head.split('\n').sliced(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.first(colon).toLower() != "content-length") continue;
        const QByteArray digits = line.sliced(colon + 1).trimmed();
        // Digits alone pass: "+5", "0x10" and an empty value give -1, and so does a second
        // Content-Length, even an equal one.
        if (declared || digits.isEmpty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
            return -1;
        // 18 digits always fit a qint64. A longer number counts as the maximum and is refused as
        // too large, whereas toLongLong() would return 0 on overflow and let it through.
        declared = digits.size() > 18 ? std::numeric_limits<qint64>::max() : digits.toLongLong();
    }
    return declared.value_or(0);
}

// Answers without closing: the client is told to close, and what it still sends is thrown away. If
// it never closes, the socket's deadline ends the connection.
void Refuse(QTcpSocket* socket, const QByteArray& status, const QString& message) {
    const QByteArray body = Pictures::ErrorBody(message);
    socket->write("HTTP/1.1 " + status + "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(body.size()) + "\r\n\r\n" + body);
    // Closing on a client that is still sending would cost it the answer.
    const auto discard = [socket] { socket->skip(socket->bytesAvailable()); };
    QObject::connect(socket, &QTcpSocket::readyRead, socket, discard);
    discard();
}

}  // namespace

// The upgrader is non-secure even under TLS, because it receives sockets whose encryption
// incomingConnection has already set up.
Doorway::Doorway(QSslConfiguration tls) : tls(std::move(tls)), upgrader({}, QWebSocketServer::NonSecureMode) {
    // A whole class connects at once when the server comes back.
    setListenBacklogSize(4096);
    upgrader.setMaxPendingConnections(4096);
    // Qt stops accepting after an error, such as having run out of file descriptors.
    connect(this, &QTcpServer::acceptError, this, [this] {
        qWarning("Cannot accept connections for now: %s", qPrintable(errorString()));
        QTimer::singleShot(1s, this, &QTcpServer::resumeAccepting);
    });
    heartbeat.start(20s);
}

void Doorway::Serve(Gateway& gateway, QHttpServer& pages) {
    pages.bind(this);
    setParent(nullptr);  // Binding took ownership.
    connect(&upgrader, &QWebSocketServer::newConnection, this, [this, &gateway] {
        while (QWebSocket* socket = upgrader.nextPendingConnection()) {
            QTcpSocket* transport = TakeUpgraded(*socket);
            // The connection may have dropped since the upgrade; without its TCP socket there can
            // be no session.
            if (!transport) {
                socket->deleteLater();
                continue;
            }
            // The 15 seconds for the head also cover the upgrade. Left running, the timer would
            // delete the socket under the session.
            delete DeadlineOf(transport);
            auto* session = new SocketSession(socket, transport, gateway);
            session->setParent(this);
            connect(&heartbeat, &QTimer::timeout, session, &SocketSession::Beat);
        }
    });
}

void Doorway::incomingConnection(qintptr descriptor) {
    QSslSocket* secure = tls.localCertificate().isNull() ? nullptr : new QSslSocket(this);
    QTcpSocket* socket = secure ? secure : new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) return socket->deleteLater();
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (secure) {
        secure->setSslConfiguration(tls);
        secure->startServerEncryption();
    }

    // Started before the TLS handshake is through, so a client that stalls there runs out of time
    // as well. As a child, the timer goes when the socket does.
    auto* deadline = new QTimer(socket);
    deadline->setObjectName(deadlineName);
    deadline->callOnTimeout(socket, &QObject::deleteLater);
    deadline->start(timeForHead);

    // The context of both connections below, so that one disconnect() drops the two together
    // before the socket changes hands.
    auto* waiting = new QObject(socket);
    connect(socket, &QTcpSocket::disconnected, waiting, [socket] { socket->deleteLater(); });
    connect(socket, &QTcpSocket::readyRead, waiting, [this, socket, waiting] {
        if (!socket->isOpen()) return;
        // Peeking leaves the bytes in the buffer, since whoever gets the socket next has to parse
        // the request from its start.
        const QByteArray start = socket->peek(maxHeadBytes);
        const qsizetype end = start.indexOf("\r\n\r\n");
        if (end >= 0) {
            socket->disconnect(waiting);
            PassOn(socket, start.first(end));
        } else if (start.size() == maxHeadBytes) {
            socket->disconnect(waiting);
            // The earlier clean-up went with `waiting`, so it is set up again.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            Refuse(socket, "431 Request Header Fields Too Large", "The head of a request holds at most 16 KiB");
        }
    });
}

QTcpSocket* Doorway::TakeUpgraded(const QWebSocket& upgraded) {
    // Sockets deleted in the meantime have left null pointers, which must go before the loop
    // dereferences the entries.
    upgrading.removeAll(nullptr);
    for (qsizetype i = 0; i < upgrading.size(); ++i) {
        const QTcpSocket& socket = *upgrading[i];
        // On one listening port, the peer's address and port and the local address identify a
        // connection. The state is tested too, as a dead socket may linger after its client's port
        // has been used again.
        if (socket.state() == QAbstractSocket::ConnectedState && socket.peerPort() == upgraded.peerPort() &&
            socket.peerAddress() == upgraded.peerAddress() && socket.localAddress() == upgraded.localAddress()) {
            return upgrading.takeAt(i);
        }
    }
    return nullptr;
}

void Doorway::PassOn(QTcpSocket* socket, const QByteArray& head) {
    // The space makes the match exact: "GET /ws?x=1" goes to the pages.
    if (head.startsWith("GET /ws ")) {
        upgrading.append(socket);
        return upgrader.handleConnection(socket);
    }

    // Replaces what is left of the 15 seconds: from here the body and the answer share five
    // minutes.
    DeadlineOf(socket)->start(timeForExchange);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    const qint64 bodyBytes = DeclaredBodyBytes(head);
    if (bodyBytes < 0) return Refuse(socket, "400 Bad Request", "Give one Content-Length, as a number");
    if (bodyBytes > maxBodyBytes) return Refuse(socket, "413 Content Too Large", Pictures::tooLarge);
    // A chunked body announces no length, so there would be nothing to hold against the limit.
    if (head.toLower().contains("\ntransfer-encoding")) {
        return Refuse(socket, "411 Length Required", "Content-Length is needed");
    }
    // QHttpServer leaves a request in the socket's buffer until it is whole, so this also bounds one that lies.
    socket->setReadBufferSize(maxHeadBytes + bodyBytes);
    addPendingConnection(socket);
    // The bytes came in before QHttpServer was listening to this socket. A short request is
    // already whole, and no further signal would announce it.
    emit socket->readyRead();
}

}  // namespace Server
