/*
 * Joins sessions to the gateway by direct calls, and lets Ask turn posted answers into a plain
 * call by running the event loop until no request is unanswered.
 */
#include "InProcessServer.h"

#include <QCoreApplication>

#include "protocol/Json.h"

InProcessServer::InProcessServer(const QString& teacherKey, Server::MailSettings mail, qsizetype passwordBacklog)
    : accounts(
          database, [this] { return now; }, passwordBacklog),
      gateway(database, accounts, teacherKey, std::move(mail), [this] { return now; }) {}

InProcessSession::InProcessSession(InProcessServer& server) : gateway(server.gateway) {
    gateway.Admit(*this);
}

void InProcessSession::Say(const QByteArray& message) {
    if (!closed) gateway.Handle(*this, message);
}

void InProcessSession::AwaitAnswers() {
    while (UnansweredRequests() > 0) {
        // By itself, processEvents would deliver a posted answer and then wait for more.
        QCoreApplication::sendPostedEvents();
        if (UnansweredRequests() > 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

QJsonObject InProcessSession::Ask(QJsonObject request) {
    // One id serves for each call, as Ask does not return before the answer is there.
    request.insert("id", 1);
    Say(Json::Serialize(request));
    AwaitAnswers();
    // The newest message counts as the reply; what came earlier stays in the list.
    return Json::ParseObject(received.takeLast());
}
