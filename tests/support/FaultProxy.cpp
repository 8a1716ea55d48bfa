/*
 * Relays bytes between clients and one server and lets a test disturb them. Each accepted
 * connection gets a `Link` with a second socket to the server. Requests enter by `TakeRequest` and
 * go straight on or into `requests`; replies enter by `TakeReply` and wait in `replies` until
 * `PassReplies` finds that the fault and their due time let them go. The links read `fault` from
 * the proxy, so a change holds for open connections too, but `Restore` has to prompt each link to
 * release what it holds.
 */
#include "support/FaultProxy.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <QTimer>
#include <deque>
#include <stdexcept>

/// One client's connection and its continuation to the server.
class FaultProxy::Link : public QObject {
public:
    Link(FaultProxy& proxy, QTcpSocket* accepted) : QObject(&proxy), proxy(proxy), client(accepted) {
        client->setParent(this);
        client->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, this, &Link::PassReplies);
        connect(client, &QTcpSocket::readyRead, this, &Link::TakeRequest);
        connect(client, &QTcpSocket::disconnected, this, &Link::Close);
        connect(&server, &QTcpSocket::connected, this,
                [this] { server.setSocketOption(QAbstractSocket::LowDelayOption, 1); });
        connect(&server, &QTcpSocket::readyRead, this, &Link::TakeReply);
        connect(&server, &QTcpSocket::errorOccurred, this, [this] {
            serverHasGone = true;
            PassReplies();
        });
        server.connectToHost(proxy.server.host(), proxy.server.port());
    }

    // The sockets are destroyed after this, and their closing must not signal into a
    // half-destroyed link.
    ~Link() override { Disconnect(); }

    // Disconnects first, since `abort` would otherwise signal and start a second close. The call
    // may come from a slot of the link's own sockets, so the link is deleted later and not here.
    void Close() {
        Disconnect();
        client->abort();
        server.abort();
        proxy.links.removeOne(this);
        deleteLater();
    }

    /// Closes the client's side; the server's stays open while requests of the client are held for it.
    void CutClient() {
        if (requests.empty()) return Close();
        client->disconnect(this);
        client->abort();
        hasClient = false;
    }

    [[nodiscard]] bool HasClient() const { return hasClient; }

    /// The oldest held request, or all of them.
    void PassRequests(bool all) {
        while (!requests.empty() && !serverHasGone) {
            server.write(requests.front());
            requests.pop_front();
            if (!all) return;
        }
    }

    void PassReplies() {
        if (!hasClient) {
            // Once the last late request has been answered, or cannot be, nothing is left to pass.
            if (serverHasGone || (requests.empty() && !replies.empty())) Close();
            return;
        }
        if (dead || proxy.fault == Fault::HoldReplies || proxy.fault == Fault::BlackHole) return;
        // Stops at the first reply that is not due, which keeps the bytes in order: a reply due in
        // 50 ms also holds back a later one that has no delay.
        for (; !replies.empty() && replies.front().due.hasExpired(); replies.pop_front()) {
            proxy.replyBytes += client->write(replies.front().bytes);
        }
        // The close below aborts the socket, which would discard bytes still in its buffer.
        client->flush();
        if (!replies.empty()) {
            timer.start(static_cast<int>(replies.front().due.remainingTime()));
        } else if (serverHasGone) {
            Close();
        }
    }

    [[nodiscard]] qint64 HeldBytes() const {
        qint64 total = 0;
        for (const Reply& reply : replies) total += reply.bytes.size();
        return total;
    }
    [[nodiscard]] qint64 HeldRequestBytes() const {
        qint64 total = 0;
        for (const QByteArray& request : requests) total += request.size();
        return total;
    }

private:
    struct Reply {
        QDeadlineTimer due;
        QByteArray bytes;
    };

    void Disconnect() {
        client->disconnect(this);
        server.disconnect(this);
        timer.stop();
    }

    void TakeRequest() {
        const QByteArray bytes = client->readAll();
        proxy.requestBytes += bytes.size();
        if (proxy.fault == Fault::HoldRequests) return requests.push_back(bytes);
        // Bytes lost from the middle of a stream leave a gap that later ones cannot fill, so the
        // link stays dead after the fault has ended.
        dead = dead || proxy.fault == Fault::BlackHole;
        if (!dead && !serverHasGone) server.write(bytes);
    }

    void TakeReply() {
        // The server has answered by now, so its work is done and just the client does not learn
        // of it.
        if (proxy.fault == Fault::DropReplies) return Close();
        const QByteArray bytes = server.readAll();
        dead = dead || proxy.fault == Fault::BlackHole;
        if (!dead) replies.push_back({QDeadlineTimer(proxy.delay), bytes});
        PassReplies();
    }

    FaultProxy& proxy;
    QTcpSocket* client;
    QTcpSocket server;
    QTimer timer;
    std::deque<Reply> replies;
    std::deque<QByteArray> requests;
    bool hasClient = true;
    bool dead = false;
    bool serverHasGone = false;
};

FaultProxy::FaultProxy(QUrl server) : server(std::move(server)) {
    if (!listener.listen(QHostAddress::LocalHost)) throw std::runtime_error("The fault proxy cannot listen");
    connect(&listener, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* client = listener.nextPendingConnection()) {
            links << new Link(*this, client);
            // The listener goes on accepting during a cut, so a client sees a connection that
            // opens and then breaks.
            if (fault != Fault::Cut) continue;
            links.last()->Close();
            ++refusedConnections;
        }
    });
}

FaultProxy::~FaultProxy() {
    qDeleteAll(links);
}

QUrl FaultProxy::Url() const {
    QUrl url = server;
    url.setHost("127.0.0.1");
    url.setPort(listener.serverPort());
    return url;
}

void FaultProxy::Cut() {
    fault = Fault::Cut;
    // Loops over a copy, because a link that closes removes itself from `links`.
    for (Link* link : QList(links)) link->CutClient();
}

void FaultProxy::PassHeldRequest() {
    for (Link* link : links) {
        if (link->HeldRequestBytes() > 0) return link->PassRequests(false);
    }
}

void FaultProxy::Restore() {
    fault = Fault::None;
    delay = {};
    for (Link* link : QList(links)) {
        // A request whose client was cut off stays held here; only `PassHeldRequest` lets it
        // through.
        if (link->HasClient()) link->PassRequests(true);
        link->PassReplies();
    }
}

qint64 FaultProxy::HeldBytes() const {
    qint64 total = 0;
    for (const Link* link : links) total += link->HeldBytes();
    return total;
}

qint64 FaultProxy::HeldRequestBytes() const {
    qint64 total = 0;
    for (const Link* link : links) total += link->HeldRequestBytes();
    return total;
}
