/*
 * Makes blocking calls out of an asynchronous WebSocket: a step starts something on the socket,
 * then Await runs a nested event loop until it is done, the socket closes or time is up. The
 * constructor connects and presents the teacher key before other requests can go out. `reply` has
 * room for one message, so requests go strictly one after another.
 */
#include "server/commands/TeacherConnection.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTimer>

#include "protocol/Json.h"
#include "protocol/Messages.h"
#include "server/OperatorError.h"

namespace Server {

using namespace std::chrono_literals;

TeacherConnection::TeacherConnection(const DataFolder& folder) : address(folder.Address()) {
    // Connected before the slots in Await: slots run in the order of connection, so `reply` is
    // filled when `check` looks at it.
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived,
                     [this](const QByteArray& message) { reply = message; });
    if (address.scheme() == "https") {
        // The certificate names the public host and may be self-signed, so it is recognised, not verified.
        QObject::connect(&socket, &QWebSocket::sslErrors,
                         [this, own = folder.Certificate()](const QList<QSslError>& errors) {
                             const auto* transport = socket.findChild<QSslSocket*>();
                             // With another certificate the errors stand and the connection fails,
                             // before the teacher key is sent.
                             if (transport && transport->peerCertificate() == own) socket.ignoreSslErrors(errors);
                         });
    }
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.open(Protocol::SocketUrl(address));
    Await([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 10s);
    Call(Requests::HelloAsTeacher(folder.TeacherKey()));
}

QJsonObject TeacherConnection::Call(QJsonObject request) {
    // One request is under way at a time, so the same id serves for each.
    request.insert("id", 1);
    // Otherwise Await would find the previous reply and return at once.
    reply.reset();
    socket.sendBinaryMessage(Json::Serialize(request));
    Await([&] { return reply.has_value(); }, 10min);

    QJsonObject answer = Json::ParseObject(*reply);
    if (const auto error = ErrorIn(answer)) throw *error;
    return answer;
}

void TeacherConnection::Await(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto closed = [&] { return socket.state() == QAbstractSocket::UnconnectedState; };
    QEventLoop loop;
    const auto check = [&] {
        if (done() || closed()) loop.quit();
    };
    // With `loop` as their context, these connections and the timer end when Await returns.
    QObject::connect(&socket, &QWebSocket::stateChanged, &loop, check);
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, &loop, check);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    // What is awaited may have happened already; no further signal would then come, and the loop
    // would sleep until the limit.
    if (!done() && !closed()) loop.exec();

    // Tested before the failure, so a reply counts even if the socket closed right after it.
    if (done()) return;
    throw OperatorError("No answer from the server at " + address.toString() + ": " +
                        (closed() ? socket.errorString() : "it took too long"));
}

}  // namespace Server
