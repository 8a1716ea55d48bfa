/*
 * A small HTTP server driven by socket signals. Read waits until a connection has delivered a
 * whole request, records it and queues the socket. Release writes the current reply to the queued
 * sockets and closes them; Read calls it at once unless replies are being held.
 */
#include "server_support/HttpRecorder.h"

#include "support/Await.h"

HttpRecorder::HttpRecorder() {
    if (!server.listen(QHostAddress::LocalHost)) throw std::logic_error("Cannot listen on loopback");
    ReplyWith(200);
    QObject::connect(&server, &QTcpServer::newConnection, [this] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] { Read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString HttpRecorder::Url() const {
    return "http://127.0.0.1:" + QString::number(server.serverPort());
}

void HttpRecorder::ReplyWith(int status, const QByteArray& body, const QByteArray& contentType) {
    reply = "HTTP/1.1 " + QByteArray::number(status) +
            " Scripted\r\nConnection: close\r\nContent-Type: " + contentType +
            "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void HttpRecorder::Release() {
    holding = false;
    for (const QPointer<QTcpSocket>& socket : std::exchange(waiting, {})) {
        // The client hung up while it waited, and its socket has been deleted.
        if (!socket) continue;
        socket->write(reply);
        socket->disconnectFromHost();
    }
}

HttpRecorder::Request HttpRecorder::AwaitRequest(qsizetype index) const {
    // Index 0 needs one recorded request, index 1 needs two.
    if (!ProcessEventsUntil([&] { return requests.size() > index; })) throw std::logic_error("No HTTP request came");
    return requests[index];
}

void HttpRecorder::Read(QTcpSocket* socket) {
    // Only peeks, so that an incomplete request stays buffered and is parsed afresh when more
    // bytes arrive. The head with its blank line has to fit into these 16,384 bytes to be found.
    const QByteArray start = socket->peek(16 << 10);
    const qsizetype headLength = start.indexOf("\r\n\r\n");
    if (headLength < 0) return;

    QByteArrayList lines = start.first(headLength).split('\n');
    const QByteArrayList firstLine = lines.takeFirst().split(' ');
    Request request{firstLine.value(0), firstLine.value(1)};
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Splitting at the line feed leaves a carriage return at the end, which trimmed removes.
        request.headers.insert(line.left(colon).toLower(), line.mid(colon + 1).trimmed());
    }
    const qint64 bodyLength = request.headers.value("content-length").toLongLong();
    // The 4 is the blank line: a head of 100 bytes and a body of 20 need 124. Without a
    // Content-Length the body counts as empty.
    if (socket->bytesAvailable() < headLength + 4 + bodyLength) return;

    socket->skip(headLength + 4);
    request.body = socket->read(bodyLength);
    requests.append(request);
    waiting.append(socket);
    if (!holding) Release();
}
