#pragma once

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

/// Stands in for an outside service (mail, picture upload): listens on loopback, records each HTTP request, and gives
/// the scripted reply. It works only while the event loop runs.
class HttpRecorder {
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        /// By lower-case name.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;
    };

    HttpRecorder();

    /// "http://127.0.0.1:port"
    [[nodiscard]] QString Url() const;

    /// The reply from now on; at first it is 200 with an empty body.
    void ReplyWith(int status, const QByteArray& body = {}, const QByteArray& contentType = "application/json");
    /// Keeps replies back until Release, which gives each waiting request the reply of that moment.
    void Hold() { holding = true; }
    void Release();

    [[nodiscard]] const QList<Request>& Requests() const { return requests; }
    /// Runs the event loop until the request with this index (from 0) has arrived.
    Request AwaitRequest(qsizetype index = 0) const;

private:
    void Read(QTcpSocket* socket);

    QList<Request> requests;
    QList<QPointer<QTcpSocket>> waiting;
    QByteArray reply;
    bool holding = false;
    QTcpServer server;
};
