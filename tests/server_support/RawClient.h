#pragma once

#include <QWebSocket>

#include "protocol/Messages.h"

/// Speaks the protocol by hand: no cache, no queue, no reconnecting. Whatever waits runs the event loop.
class RawClient {
public:
    /// Connects, signed out. It accepts any certificate.
    explicit RawClient(const QUrl& serverUrl);

    /// Sends without waiting, and returns the request's id.
    qint64 Send(QJsonObject request);
    /// The reply, error or not.
    QJsonObject ReplyTo(qint64 id);
    [[nodiscard]] bool HasReplyTo(qint64 id) const { return replies.contains(id); }
    /// The reply; an error reply is thrown as ProtocolError.
    QJsonObject Call(const QJsonObject& request);
    /// The name of the request's error, or "ok".
    QString Outcome(const QJsonObject& request) { return OutcomeOf(Send(request)); }
    QString OutcomeOf(qint64 id);

    DocumentState Get(const QString& path);
    QJsonObject NextEvent();
    /// Whether the server closes the connection.
    [[nodiscard]] bool AwaitClose();

    /// When set, it gets the replies in place of ReplyTo.
    std::function<void(const QJsonObject& reply)> onReply;
    QList<QJsonObject> events;

private:
    void Await(const std::function<bool()>& arrived);

    QHash<qint64, QJsonObject> replies;
    qint64 lastId = 0;

public:
    QWebSocket socket;
};
