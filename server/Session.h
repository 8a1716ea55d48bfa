#pragma once

#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <memory>

#include "protocol/ProtocolError.h"
#include "server/Caller.h"

namespace Server {

/// Why the server ends a connection, as the WebSocket close code that tells the client.
enum class CloseCode : quint16 {
    /// A message that is no JSON object or has no `id`.
    BadMessage = 1007,
    /// More requests waiting, or more replies unread, than a connection may have.
    OverLimit = 1008,
    /// The server cannot vouch for what the connection had going: its database reconnected, or failed.
    ServerTrouble = 1011,
};

/// One client's connection, whatever carries it. A subclass calls Leave in its destructor.
class Session : public QObject {
    Q_OBJECT

public:
    [[nodiscard]] const Caller& GetCaller() const { return caller; }
    /// Ends what the earlier caller had going.
    void SpeakFor(Caller newCaller);
    void SetEmail(const QString& email) { caller.email = email; }

    // None destroys the session before the next turn of the event loop, so all are safe inside any loop.
    virtual void Send(const QByteArray& message) = 0;
    virtual void Close() = 0;
    /// Closes, and tells the client why where the transport can.
    virtual void CloseWith([[maybe_unused]] CloseCode code, [[maybe_unused]] const QString& reason) { Close(); }

    /// The requests that wait for their reply: for a lease, a password hash or a mail, or for the end of this turn.
    [[nodiscard]] int UnansweredRequests() const { return unanswered; }

signals:
    /// The caller is gone: the connection closed, or speaks for somebody else now.
    void Left(Session* session);

protected:
    void Leave() { emit Left(this); }

private:
    friend class Reply;

    Caller caller;
    int unanswered = 0;
};

/// The way back to the sender of one request. It may outlive the session; it then sends nothing.
class Reply {
public:
    Reply(Session& session, qint64 id) : request(std::make_shared<const Request>(session, id)) {}

    /// Null once the session is gone.
    [[nodiscard]] Session* To() const { return request->session; }
    [[nodiscard]] qint64 RequestId() const { return request->id; }

    void Send(QJsonObject members = {}) const;
    /// For members that are JSON text already.
    void SendEncoded(const QByteArray& members) const;
    void Fail(const ProtocolError& error) const;
    /// Runs `work`, and answers with its error if it throws one.
    void FailOnError(const std::function<void()>& work) const;

private:
    /// Shared by the copies of a reply, so that the session counts each request once while it waits.
    struct Request {
        Request(Session& session, qint64 id) : session(&session), id(id) { ++session.unanswered; }
        ~Request() {
            if (session) --session->unanswered;
        }
        Request(const Request&) = delete;
        Request& operator=(const Request&) = delete;

        const QPointer<Session> session;
        const qint64 id;
    };

    std::shared_ptr<const Request> request;
};

}  // namespace Server
