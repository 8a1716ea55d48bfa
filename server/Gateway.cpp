/*
 * Takes each message of a session from raw bytes to the service method that carries it out. Handle
 * parses the message and makes the Reply, and Dispatch looks the op up in two tables, one for each
 * service, and runs the member function found there. A ProtocolError thrown on the way becomes the
 * reply to that request, while a message without a usable id closes the session. The set of
 * admitted sessions lets changes in the database reach them: ended sign-ins are rechecked, and a
 * reconnect closes them all.
 */
#include "server/Gateway.h"

#include "protocol/Json.h"

namespace Server {

namespace {

// The 257th open request closes the session, unless it is the teacher's.
constexpr int maxUnansweredRequests = 256;

// An entry of the tables below. An op is open to students and signed-out callers unless it sets
// teacherOnly; what else they may do is up to the service.
template <class Service>
struct Operation {
    void (Service::*run)(const QJsonObject&, const Reply&);
    bool teacherOnly = false;
};

const QHash<QString, Operation<StoreService>> storeOperations = {
    {"get", {&StoreService::Get}},
    {"list", {&StoreService::List}},
    {"commit", {&StoreService::Apply}},
    {"release", {&StoreService::Release}},
    {"listen", {&StoreService::Listen}},
    {"unlisten", {&StoreService::Unlisten}},
    {"export", {.run = &StoreService::Export, .teacherOnly = true}},
    {"deleteTree", {.run = &StoreService::DeleteTree, .teacherOnly = true}},
};

const QHash<QString, Operation<AuthService>> authOperations = {
    {"hello", {&AuthService::Hello}},
    {"createAccount", {&AuthService::CreateAccount}},
    {"signIn", {&AuthService::SignIn}},
    {"reload", {&AuthService::Reload}},
    {"reauthenticate", {&AuthService::Reauthenticate}},
    {"changePassword", {&AuthService::ChangePassword}},
    {"changeEmail", {&AuthService::ChangeEmail}},
    {"deleteAccount", {&AuthService::DeleteAccount}},
    {"signOut", {&AuthService::SignOut}},
    {"sendPasswordReset", {&AuthService::SendPasswordReset}},
    {"setDisabled", {.run = &AuthService::SetDisabled, .teacherOnly = true}},
    {"deleteAccountOf", {.run = &AuthService::DeleteAccountOf, .teacherOnly = true}},
};

template <class Service>
void Run(Service& service, const Operation<Service>& operation, const QJsonObject& request, const Reply& reply) {
    // Checked before the service sees the request. The error travels up to FailOnError in Handle,
    // which sends it as the reply.
    if (operation.teacherOnly && !reply.To()->GetCaller().IsTeacher()) {
        throw ProtocolError(ErrorCode::PermissionDenied, "This needs the teacher key");
    }
    (service.*operation.run)(request, reply);
}

}  // namespace

Gateway::Gateway(Database& database, Accounts& accounts, QString teacherKey, MailSettings mail, WallClock clock)
    : store(database, std::move(clock)), auth(accounts, std::move(teacherKey), std::move(mail)) {
    // At once, so that a request sent behind the one that ended a sign-in runs signed out.
    connect(&database, &Database::AccountsChanged, this, &Gateway::RecheckSessionsOf);
    // Listeners may have missed changes. Clients know how to catch up after a lost connection.
    connect(&database, &Database::Reconnected, this, [this] {
        for (Session* session : std::as_const(sessions)) {
            session->CloseWith(CloseCode::ServerTrouble, "The database reconnected; listen again");
        }
    });
}

void Gateway::Admit(Session& session) {
    sessions.insert(&session);
    connect(&session, &Session::Left, this, [this](Session* left) { store.Forget(left); });
    // By the time of this signal the Session part of the object is gone, so its address serves
    // only as a key. Without this the loops over the sessions would meet dangling pointers.
    connect(&session, &QObject::destroyed, this, [this, &session] { sessions.remove(&session); });
}

void Gateway::Handle(Session& session, const QByteArray& message) {
    QJsonObject request;
    qint64 id = 0;
    try {
        // Both steps must succeed before a Reply can exist, since it carries the id.
        request = Json::ParseObject(message);
        id = Json::CountAt(request, "id");
    } catch (const ProtocolError& error) {
        return session.CloseWith(CloseCode::BadMessage, error.Message());  // There is no id to answer under.
    }
    {
        const Reply reply(session, id);
        reply.FailOnError([&] { Dispatch(request, reply); });
    }
    // Counted once the request has been answered or has joined the others that wait.
    if (session.UnansweredRequests() > maxUnansweredRequests && !session.GetCaller().IsTeacher()) {
        session.CloseWith(CloseCode::OverLimit,
                          QString("More than %1 requests wait for their reply").arg(maxUnansweredRequests));
    }
}

void Gateway::Dispatch(const QJsonObject& request, const Reply& reply) {
    const QString op = Json::TextAt(request, "op");
    // Answered ahead of all checks, so a refused caller gets its reply too, and the session's
    // commits are left as they are.
    if (op == u"ping") return reply.Send();
    // Commits that follow each other may gather. Any other op, even an unknown one, first has this
    // session's commits finished, so that it runs after them.
    if (op != u"commit") store.FinishCommitsOf(*reply.To());

    if (const auto operation = storeOperations.find(op); operation != storeOperations.end()) {
        // Only the store is closed to a refused caller. The operations of the other table stay
        // within reach, so it can still say hello or sign in.
        if (reply.To()->GetCaller().role == Caller::Role::Refused) {
            throw ProtocolError(ErrorCode::Unauthenticated, "The sign-in has ended");
        }
        return Run(store, *operation, request, reply);
    }
    if (const auto operation = authOperations.find(op); operation != authOperations.end()) {
        return Run(auth, *operation, request, reply);
    }
    // The op is the client's own text, so at most 40 characters of it are repeated.
    throw ProtocolError::Invalid("Unknown op: " + op.left(40));
}

// One student may have several sessions, and each of them is rechecked. Teachers and callers who
// are signed out or refused already are passed over.
void Gateway::RecheckSessionsOf(const QStringList& uids) {
    for (Session* session : std::as_const(sessions)) {
        const Caller& caller = session->GetCaller();
        if (caller.role == Caller::Role::Student && uids.contains(caller.uid)) auth.Recheck(*session);
    }
}

}  // namespace Server
