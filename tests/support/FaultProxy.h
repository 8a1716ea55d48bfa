#pragma once

#include <QTcpServer>
#include <QUrl>
#include <chrono>

/// Stands between a client and a server on loopback and makes the faults of a real network.
/// It runs on the test's event loop. A fault holds for open connections and for new ones, until `Restore`.
class FaultProxy : public QObject {
public:
    explicit FaultProxy(QUrl server);
    ~FaultProxy() override;

    /// The server's address as the client is to use it.
    [[nodiscard]] QUrl Url() const;

    /// Closes every connection, and each new one at once.
    void Cut();
    /// Keeps the connections open and passes nothing either way.
    void BlackHole() { fault = Fault::BlackHole; }
    /// Passes the requests and keeps the replies back; `Restore` delivers them, `Cut` loses them.
    void HoldReplies() { fault = Fault::HoldReplies; }
    /// Passes the requests, and closes a connection in place of passing its next reply.
    void DropReplies() { fault = Fault::DropReplies; }
    /// Keeps the requests back, as a congested network may. `PassHeldRequest` lets the oldest one through, and
    /// `Restore` all of them. A `Cut` closes the client's side but not the server's, and a request held there reaches
    /// the server only when `PassHeldRequest` passes it, as a late one does; its answer is lost.
    void HoldRequests() { fault = Fault::HoldRequests; }
    void PassHeldRequest();
    /// Makes every reply late by this much real time.
    void DelayReplies(std::chrono::milliseconds by) { delay = by; }
    /// Ends the fault and the delay. A connection that lost bytes in a black hole stays dead, without being closed.
    void Restore();

    /// How much of the server's replies is being kept back.
    [[nodiscard]] qint64 HeldBytes() const;
    /// How much of the clients' requests is being kept back.
    [[nodiscard]] qint64 HeldRequestBytes() const;
    /// How much the clients have sent, and how much was passed back to them, in all.
    [[nodiscard]] qint64 RequestBytes() const { return requestBytes; }
    [[nodiscard]] qint64 ReplyBytes() const { return replyBytes; }
    [[nodiscard]] int RefusedConnections() const { return refusedConnections; }

private:
    enum class Fault { None, Cut, BlackHole, HoldReplies, DropReplies, HoldRequests };
    class Link;

    QUrl server;
    QTcpServer listener;
    QList<Link*> links;
    Fault fault = Fault::None;
    std::chrono::milliseconds delay{0};
    qint64 requestBytes = 0;
    qint64 replyBytes = 0;
    int refusedConnections = 0;
};
