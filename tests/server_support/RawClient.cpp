/*
 * Sends JSON objects over a WebSocket and pairs replies with requests by id. An incoming message
 * with an "event" key queues up for NextEvent; another one goes to onReply if that is set, and
 * otherwise into replies, where ReplyTo picks it up.
 */
#include "server_support/RawClient.h"

#include <QNetworkProxy>

#include "protocol/Json.h"
#include "support/Await.h"

RawClient::RawClient(const QUrl& serverUrl) {
    QObject::connect(&socket, &QWebSocket::binaryMessageReceived, [this](const QByteArray& bytes) {
        const QJsonObject message = Json::ParseObject(bytes);
        if (message.contains("event")) return events.append(message);
        if (onReply) return onReply(message);
        replies.insert(message["id"].toInteger(), message);
    });
    QObject::connect(&socket, &QWebSocket::sslErrors, [this] { socket.ignoreSslErrors(); });
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.open(Protocol::SocketUrl(serverUrl));
    Await([&] { return socket.state() == QAbstractSocket::ConnectedState; });
}

qint64 RawClient::Send(QJsonObject request) {
    // Ids count up from 1, and replace an id that the request already had.
    request.insert("id", ++lastId);
    socket.sendBinaryMessage(Json::Serialize(request));
    return lastId;
}

QJsonObject RawClient::ReplyTo(qint64 id) {
    Await([&] { return replies.contains(id); });
    // Takes the reply out, so it can be fetched only once for each id.
    return replies.take(id);
}

QJsonObject RawClient::Call(const QJsonObject& request) {
    QJsonObject reply = ReplyTo(Send(request));
    if (const auto error = ErrorIn(reply)) throw *error;
    return reply;
}

QString RawClient::OutcomeOf(qint64 id) {
    const auto error = ErrorIn(ReplyTo(id));
    return error ? NameOf(error->Code()) : "ok";
}

DocumentState RawClient::Get(const QString& path) {
    return DocumentState::FromJson(Call(Requests::Get(DocumentPath::Parse(path)))["document"].toObject());
}

QJsonObject RawClient::NextEvent() {
    Await([&] { return !events.isEmpty(); });
    return events.takeFirst();
}

bool RawClient::AwaitClose() {
    return ProcessEventsUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
}

// Waits for the condition, but gives up as soon as the socket is closed, since nothing more can
// come then. The condition is asked once more afterwards, because a reply that arrived just before
// the close still counts.
void RawClient::Await(const std::function<bool()>& arrived) {
    const auto closed = [&] { return socket.state() == QAbstractSocket::UnconnectedState; };
    if (!ProcessEventsUntil([&] { return arrived() || closed(); })) throw std::logic_error("The server did not answer");
    if (!arrived()) throw std::logic_error("The connection closed: " + socket.errorString().toStdString());
}
