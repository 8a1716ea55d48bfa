#pragma once

#include <QTcpServer>
#include <QTcpSocket>

/// Answers every request with `head`, and then with `filler` for as long as it is read.
class RawSite : public QTcpServer {
public:
    explicit RawSite(const QByteArray& head, const QByteArray& filler = {}) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, [=, this] {
            QTcpSocket* socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, [=] { socket->write(head); });
            connect(socket, &QTcpSocket::bytesWritten, [=] {
                if (socket->bytesToWrite() == 0) socket->write(filler);
            });
        });
    }
    [[nodiscard]] QString Url() const { return "http://127.0.0.1:" + QString::number(serverPort()); }
};
