#pragma once

#include <QFile>
#include <QHttpServerResponder>
#include <QPointer>
#include <QTcpSocket>
#include <memory>

namespace Server {

/// The way back to the sender of one HTTP request; it may be kept until the answer is ready. The connection closes
/// after the answer, so a client cannot pile up answers that it does not read.
class Exchange {
public:
    using Status = QHttpServerResponder::StatusCode;

    explicit Exchange(QHttpServerResponder&& responder);

    void Send(Status status, const QByteArray& type, const QByteArray& body) const;
    /// Sends an open file piece by piece, as fast as the client reads.
    void SendFile(const QByteArray& type, std::unique_ptr<QFile> file) const;

private:
    void SendHead(Status status, const QByteArray& type, qint64 length) const;

    QPointer<QTcpSocket> socket;
    std::shared_ptr<QHttpServerResponder> responder;
};

}  // namespace Server
