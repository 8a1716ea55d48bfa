/*
 * Keeps one WebSocket to the server and matches replies to requests by id. The first request opens
 * it, and what is sent before it is connected waits in `unsent`, behind a hello that carries the
 * token. A failure ends in `Drop`, unless a refused dial is worth repeating at once. `Drop`
 * rejects the unanswered requests and starts the timer for the next attempt, which runs only while
 * there is no socket.
 */
#include "store/ServerConnection.h"

#include <QWebSocket>

#include "platform/Log.h"
#include "protocol/Json.h"
#include "protocol/Messages.h"

namespace {

// Beats are counted rather than seconds, so that a pause of the app itself is not held against the server.
constexpr int beatsUntilDead = 3;
constexpr int mostDials = 3;
constexpr auto noNetwork = "the network is not reachable";
constexpr auto noAnswer = "it does not answer";

ProtocolError NoConnection(const QString& reason) {
    return {ErrorCode::NoConnection, "No connection to the server: " + reason};
}

QByteArray WithId(QJsonObject request, qint64 id) {
    request.insert(u"id", id);
    return Json::Serialize(request);
}

QString Described(const QSslError& error) {
    if (error.error() == QSslError::CertificateExpired) return "Certificate has expired";
    return "Cert verify failed: " + error.errorString();
}

}  // namespace

ServerConnection::ServerConnection(QUrl server, const Reachability& network, const StoreOptions& options)
    : server(std::move(server)),
      network(network),
      options(options),
      reconnectDelays(options.firstRetryDelay, options.longestRetryDelay) {
    heartbeat.setInterval(options.heartbeatInterval);
    connect(&heartbeat, &QTimer::timeout, this, &ServerConnection::CheckHeartbeat);
    reconnectTimer.setSingleShot(true);
    connect(&reconnectTimer, &QTimer::timeout, this, &ServerConnection::Reconnect);
}

ServerConnection::~ServerConnection() {
    if (socket) socket->disconnect(this);
}

void ServerConnection::SetToken(const QString& newToken) {
    token = newToken;
    if (!socket) return;
    // The hello goes first, so that requests made by those who hear `interrupted` follow it and
    // speak for the new token.
    Greet();
    emit interrupted();
}

Future<QJsonObject> ServerConnection::Request(QJsonObject request, WhenSilent whenSilent) {
    // Taken before anything else, also for a request that then fails, since
    // `SnapshotListeners::Subscribe` reads `NextRequestId` just before. If the first request gets
    // 1, its hello gets 2 and yet leaves first, because `Open` queues it before this message is
    // passed on.
    const qint64 id = nextRequestId++;
    const QByteArray message = WithId(std::move(request), id);
    const Promise<QJsonObject> promise;
    if (message.size() > Protocol::maxMessageBytes) {
        promise.Reject(ProtocolError::Invalid("The request is too large"));
    } else if (!network.IsReachable()) {
        Drop(noNetwork);
        promise.Reject(NoConnection(noNetwork));
    } else if (serverIsSilent && whenSilent == WhenSilent::Fail) {
        promise.Reject(NoConnection(noAnswer));
    } else {
        // Must come before `Open`: the request that causes the first dial is no latecomer, only
        // one that finds a dial under way.
        if (socket && !isOpen) hasLatecomers = true;
        if (!socket) Open();
        unanswered.emplace(id, promise);
        Transmit(message);
    }
    return promise.GetFuture();
}

void ServerConnection::Open() {
    reconnectTimer.stop();
    dials = 0;
    Greet();
    Dial();
}

void ServerConnection::Dial() {
    ++dials;
    hasLatecomers = false;
    socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    // A socket may report its end from inside a call of ours, so that is dealt with afterwards.
    const auto failSoon = [this, broken = QPointer(socket)](const QString& reason) {
        QTimer::singleShot(0, this, [this, broken, reason] {
            // One break can be reported by several signals. The first report handled replaces or
            // clears `socket`, so later ones no longer match. Once the old socket is deleted
            // `broken` is null, which would equal a null `socket` without the first test.
            if (socket && broken == socket) TakeSocketFailure(reason);
        });
    };
    connect(socket, &QWebSocket::sslErrors, this,
            [failSoon](const QList<QSslError>& errors) { failSoon(Described(errors.value(0))); });
    connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
            [this, failSoon] { failSoon(socket->errorString()); });
    connect(socket, &QWebSocket::disconnected, this, [this, failSoon] { failSoon(socket->errorString()); });
    connect(socket, &QWebSocket::connected, this, [this] {
        isOpen = true;
        quietBeats = 0;
        for (const QByteArray& message : std::exchange(unsent, {})) Transmit(message);
    });
    connect(socket, &QWebSocket::binaryFrameReceived, this, [this] { quietBeats = 0; });
    connect(socket, &QWebSocket::binaryMessageReceived, this, &ServerConnection::Receive);

    quietBeats = 0;
    heartbeat.start();
    socket->open(Protocol::SocketUrl(server));
}

void ServerConnection::HangUp() {
    // Disconnected first, as `abort` may emit signals. Deletion waits for the event loop, because
    // this can run inside a signal of this very socket. `unsent` and `unanswered` are left as they
    // are, for a further dial.
    socket->disconnect(this);
    socket->abort();
    std::exchange(socket, nullptr)->deleteLater();
}

void ServerConnection::Greet() {
    greetingId = nextRequestId++;
    Transmit(WithId(Requests::Hello(token), greetingId));
}

void ServerConnection::Transmit(const QByteArray& message) {
    if (isOpen) {
        socket->sendBinaryMessage(message);
        socket->flush();
    } else {
        unsent.append(message);
    }
}

void ServerConnection::Receive(const QByteArray& bytes) {
    QJsonObject message;
    try {
        message = Json::ParseObject(bytes);
    } catch (const ProtocolError&) {
        return Drop("it sent something unreadable");
    }
    serverIsSilent = false;

    // A message without an id reads as 0, which no request has. The reply to a ping or to an
    // outdated hello matches nothing below and only shows that the server is alive.
    const qint64 id = message.value(u"id").toInteger();
    if (const auto waiting = unanswered.extract(id)) {
        if (const auto error = ErrorIn(message)) {
            waiting.mapped().Reject(*error);
        } else {
            waiting.mapped().Resolve(message);
        }
    } else if (id != 0 && id == greetingId) {
        ReceiveGreeting(message);
    } else if (message.value(u"event") == "changed") {
        emit listenerChanged(message);
    } else if (message.value(u"event") == "signedOut" && greetingId == 0) {
        // With a hello on its way, the event is about the token before it.
        emit signInEnded();
    }
}

void ServerConnection::ReceiveGreeting(const QJsonObject& reply) {
    greetingId = 0;
    const auto error = ErrorIn(reply);
    if (!error) {
        reconnectDelays.Reset();
        emit ready();
    } else if (error->Code() == ErrorCode::Unauthenticated || error->Code() == ErrorCode::UserDisabled) {
        emit signInEnded();
    } else {
        Drop(error->Message());
    }
}

void ServerConnection::CheckHeartbeat() {
    // The first beat after a message ends an interval that was quiet only in part.
    const int quietIntervals = isOpen ? quietBeats++ : ++quietBeats;
    if (quietIntervals >= beatsUntilDead) return Drop(noAnswer);
    if (isOpen && quietIntervals == 1) Transmit(WithId(Requests::Ping(), nextRequestId++));
}

void ServerConnection::TakeSocketFailure(const QString& reason) {
    // The server may have come back between this refusal and a later request, which has not been sent yet.
    const bool wasRefused = !isOpen && quietBeats == 0;
    // Each dial clears `hasLatecomers`, so a further one needs a request made during the dial that
    // was just refused. The third refusal ends it in either case.
    if (!wasRefused || !hasLatecomers || dials == mostDials) return Drop(reason);
    HangUp();
    Dial();
}

void ServerConnection::Drop(const QString& reason) {
    if (socket) {
        if (isOpen) Log::Info("[Store] Lost the connection: {0}", reason);
        // A refusal comes quickly, so every request may as well try for itself. Silence does not.
        serverIsSilent = quietBeats >= (isOpen ? beatsUntilDead : 1);
        HangUp();
        isOpen = false;
        greetingId = 0;
        unsent.clear();
        heartbeat.stop();
    }
    // A timer that is running is left alone: without a network each request comes through here,
    // and would otherwise push the next attempt further away.
    if (!reconnectTimer.isActive()) reconnectTimer.start(reconnectDelays.Next());

    // Taken out first, so that requests made in answer to what follows land in an empty map and
    // are not failed with these. `interrupted` goes before the rejections, so that listeners have
    // let go of their request ids by then.
    const auto failed = std::exchange(unanswered, {});
    emit interrupted();
    for (const auto& [id, promise] : failed) promise.Reject(NoConnection(reason));
}

void ServerConnection::Reconnect() {
    if (network.IsReachable()) {
        Open();
    } else {
        reconnectTimer.start(reconnectDelays.Next());
    }
}
