#pragma once

#include "server/Gateway.h"

/// The server without its sockets, on a database in memory and with a clock that stands until it is moved.
struct InProcessServer {
    explicit InProcessServer(const QString& teacherKey = "key", Server::MailSettings mail = {},
                             qsizetype passwordBacklog = Server::Passwords::defaultBacklog);

    Timestamp now{1'800'000'000};
    Server::Database database{":memory:"};
    Server::Accounts accounts;
    Server::Gateway gateway;
};

/// A session that keeps what it is sent.
class InProcessSession : public Server::Session {
public:
    explicit InProcessSession(InProcessServer& server);
    ~InProcessSession() override { Leave(); }

    void Send(const QByteArray& message) override { received.append(message); }
    void Close() override { closed = true; }

    /// Hands the server one message, as a socket would.
    void Say(const QByteArray& message);
    /// Runs the event loop until every request is answered.
    void AwaitAnswers();
    /// The reply, error or not.
    QJsonObject Ask(QJsonObject request);

    QByteArrayList received;
    bool closed = false;

private:
    Server::Gateway& gateway;
};
