/*
 * Answers one HTTP request through its responder and then closes the connection. A body in memory
 * goes out whole, while a file is pumped out in pieces as the socket drains. Both ways write the
 * same head first, which fixes the length in advance and announces the close.
 */
#include "server/http/Exchange.h"

#include "server/http/Backlog.h"

namespace Server {

namespace {

// 131072 bytes, which is both the size of one read and the unsent backlog above which the pump
// waits.
constexpr qint64 pieceBytes = 128 << 10;

}  // namespace

Exchange::Exchange(QHttpServerResponder&& from)
    : socket(from.socket()), responder(std::make_shared<QHttpServerResponder>(std::move(from))) {
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);  // No second request is read.
}

void Exchange::Send(Status status, const QByteArray& type, const QByteArray& body) const {
    // An answer may come long after the request; by then the socket may be deleted, which makes
    // the pointer null, or disconnected.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState) return;
    SendHead(status, type, body.size());
    responder->writeBody(body);
    socket->disconnectFromHost();
}

void Exchange::SendFile(const QByteArray& type, std::unique_ptr<QFile> file) const {
    SendHead(Status::Ok, type, file->size());
    responder->writeBody(QByteArray());

    QFile* source = file.release();
    // The socket deletes the file with itself, even when the client leaves midway.
    source->setParent(socket);
    const auto pump = [source, sink = socket.data()] {
        if (!source->isOpen() || Backlog(*sink) > pieceBytes) return;
        const QByteArray piece = source->read(pieceBytes);
        sink->write(piece);
        // A 300 KiB file goes as 128, 128 and 44 KiB, and the short piece ends it. Closing the
        // file makes later signals return at the top.
        if (piece.size() == pieceBytes && !source->atEnd()) return;
        source->close();
        sink->disconnectFromHost();
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, source, pump);
    if (auto* secure = qobject_cast<QSslSocket*>(socket))
        QObject::connect(secure, &QSslSocket::encryptedBytesWritten, source, pump);
    pump();
}

void Exchange::SendHead(Status status, const QByteArray& type, qint64 length) const {
    responder->writeStatusLine(status);
    responder->writeHeaders({
        {"Content-Type", type},
        {"Content-Length", QByteArray::number(length)},
        {"Connection", "close"},
        // Nothing here runs scripts, not even a slide in SVG, and the reset link's token goes nowhere else.
        {"Content-Security-Policy",
         "default-src 'none'; style-src 'unsafe-inline'; img-src data:; frame-ancestors 'none'"},
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "no-referrer"},
        {"Cache-Control", "no-store"},
    });
}

}  // namespace Server
