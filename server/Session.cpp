/*
 * Sends the outcome of a request back under its id, as a result or as an error. A Reply can
 * outlast its session; To then gives null and nothing is sent.
 */
#include "server/Session.h"

#include "protocol/Json.h"
#include "protocol/Messages.h"

namespace Server {

// Leaves first, while the caller is still the old one.
void Session::SpeakFor(Caller newCaller) {
    Leave();
    caller = std::move(newCaller);
}

void Reply::Send(QJsonObject members) const {
    members.insert(u"id", RequestId());
    if (Session* session = To()) session->Send(Json::Serialize(members));
}

// Takes encoded members without their braces, and at least one: `"a":1` for request 7 goes out as
// `{"id":7,"a":1}`.
void Reply::SendEncoded(const QByteArray& members) const {
    if (Session* session = To()) session->Send(R"({"id":)" + QByteArray::number(RequestId()) + ',' + members + '}');
}

void Reply::Fail(const ProtocolError& error) const {
    // These two are the operator's to mend; the others are the client's.
    if (error.Code() == ErrorCode::StorageFailed || error.Code() == ErrorCode::MailFailed) qWarning("%s", error.what());
    Send({{"error", ErrorToJson(error)}});
}

// Other exceptions than ProtocolError pass through to the caller.
void Reply::FailOnError(const std::function<void()>& work) const {
    try {
        work();
    } catch (const ProtocolError& error) {
        Fail(error);
    }
}

}  // namespace Server
