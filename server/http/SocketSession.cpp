#include "server/http/SocketSession.h"

#include "server/http/Backlog.h"

#include <QTimer>

namespace Server {

namespace {

constexpr qint64 maxUnreadBytes = 8 << 20;
constexpr qint64 maxTeacherMessageBytes = 64 << 20;
/// How long a connection that is closed with replies still unsent has to read them, and the close frame behind them.
constexpr auto closingTime = std::chrono::seconds(5);

}  // namespace

SocketSession::SocketSession(QWebSocket* socket, QTcpSocket* transport, Gateway& gateway)
    : socket(socket), transport(transport), gateway(gateway) {
    socket->setParent(this);
    transport->setParent(this);
    gateway.Admit(*this);
    LimitMessageSize();

    connect(socket, &QWebSocket::binaryMessageReceived, this,
            [this](const QByteArray& bytes) { Receive(bytes, false); });
    connect(socket, &QWebSocket::textMessageReceived, this,
            [this](const QString& text) { Receive(text.toUtf8(), true); });
    connect(socket, &QWebSocket::disconnected, this, &SocketSession::Close);
    // After a bad or oversized frame, QWebSocket would wait for the client to agree to close.
    connect(socket, &QWebSocket::aboutToClose, this, [this] {
        if (!closed) Close();
    });
    connect(transport, &QTcpSocket::readyRead, this, [this] {
        silentBeats = 0;
        CloseIfNotReading();  // QWebSocket answers pings by itself, past Send.
    });
}

SocketSession::~SocketSession() {
    closed = true;
    socket->disconnect(this);
    transport->abort();
    Leave();
}

void SocketSession::Send(const QByteArray& message) {
    CloseIfNotReading();
    if (closed) return;
    speaksText ? socket->sendTextMessage(QString::fromUtf8(message)) : socket->sendBinaryMessage(message);
    transport->flush();
}

void SocketSession::Close() {
    closed = true;
    deleteLater();
}

void SocketSession::CloseWith(CloseCode code, const QString& reason) {
    if (closed) return;
    closed = true;
    socket->close(QWebSocketProtocol::CloseCode(code), reason);
    if (Backlog(*transport) == 0) return deleteLater();
    // The socket writes what is left and then closes, which `disconnected` hears; an abort would lose the close frame.
    QTimer::singleShot(closingTime, this, &QObject::deleteLater);
}

void SocketSession::Beat() {
    if (++silentBeats > 3) return Close();
    if (silentBeats > 1) socket->ping();
}

void SocketSession::Receive(const QByteArray& message, bool asText) {
    if (closed) return;
    speaksText = asText;
    gateway.Handle(*this, message);
    LimitMessageSize();
}

void SocketSession::LimitMessageSize() {
    const qint64 limit = GetCaller().IsTeacher() ? maxTeacherMessageBytes : Protocol::maxMessageBytes;
    socket->setMaxAllowedIncomingFrameSize(limit);
    socket->setMaxAllowedIncomingMessageSize(limit);
}

void SocketSession::CloseIfNotReading() {
    if (!closed && Backlog(*transport) > maxUnreadBytes) {
        CloseWith(CloseCode::OverLimit, "More than 8 MiB of replies are unread");
    }
}

}  // namespace Server
