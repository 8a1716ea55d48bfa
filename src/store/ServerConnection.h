#pragma once

#include <QJsonObject>
#include <QTimer>
#include <QUrl>
#include <map>

#include "platform/Future.h"
#include "platform/Reachability.h"
#include "protocol/ProtocolError.h"
#include "store/Backoff.h"
#include "store/StoreOptions.h"

class QWebSocket;

/// The one WebSocket that the store and the auth service share. It is opened by the first request, and from then on
/// watched and reopened whenever it breaks.
class ServerConnection : public QObject {
    Q_OBJECT

public:
    /// What a request does once the server has been found to be silent, and until it answers again.
    enum class WhenSilent {
        Fail,  ///< At once, so that a screen's many reads do not each wait for a time-out.
        Try,   ///< Waits for another attempt, for what a user asked for just now.
    };

    ServerConnection(QUrl server, const Reachability& network, const StoreOptions& options);
    ~ServerConnection() override;

    [[nodiscard]] const QUrl& Server() const { return server; }
    [[nodiscard]] const StoreOptions& Options() const { return options; }
    [[nodiscard]] const Reachability& Network() const { return network; }

    /// Who the requests from now on speak for; empty for nobody.
    void SetToken(const QString& newToken);

    /// The reply, or a ProtocolError: the server's, or `NoConnection`, after which the request may have taken effect
    /// or not. Requests leave in the order made, and none is ever sent twice.
    Future<QJsonObject> Request(QJsonObject request, WhenSilent whenSilent = WhenSilent::Fail);
    [[nodiscard]] qint64 NextRequestId() const { return nextRequestId; }

signals:
    /// The server has forgotten this client's listeners: the connection broke, or it speaks for somebody else now.
    void interrupted();
    /// The server has accepted the connection, or the new token.
    void ready();
    /// The token is no longer good.
    void signInEnded();
    void listenerChanged(const QJsonObject& event);

private:
    void Open();
    void Dial();
    void HangUp();
    void Greet();
    void Transmit(const QByteArray& message);
    void Receive(const QByteArray& bytes);
    void ReceiveGreeting(const QJsonObject& reply);
    void CheckHeartbeat();
    void TakeSocketFailure(const QString& reason);
    void Drop(const QString& reason);
    void Reconnect();

    const QUrl server;
    const Reachability& network;
    const StoreOptions options;
    QString token;

    /// Set while connecting or connected.
    QWebSocket* socket = nullptr;
    bool isOpen = false;
    /// Since `Open`.
    int dials = 0;
    /// Whether a request was made while the latest dial was already under way.
    bool hasLatecomers = false;
    QList<QByteArray> unsent;
    std::map<qint64, Promise<QJsonObject>> unanswered;
    qint64 nextRequestId = 1;
    /// The id of the latest hello, until its reply.
    qint64 greetingId = 0;

    QTimer heartbeat;
    int quietBeats = 0;
    bool serverIsSilent = false;
    QTimer reconnectTimer;
    Backoff reconnectDelays;
};
