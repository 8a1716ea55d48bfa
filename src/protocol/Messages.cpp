/*
 * Builds the JSON of each request and reads commits, document states and errors back out of JSON.
 * `Requests::Apply` and `Commit::FromJson` are two halves of one format, as are `ErrorToJson` and
 * `ErrorIn`, so a change to one needs the same change in the other. Optional members are left out
 * when they are empty, not sent as empty values, and the reading side tests for their presence.
 */
#include "protocol/Messages.h"

#include "protocol/Json.h"

// Works on its own copy of the address. Any scheme other than https or wss becomes ws. The path is
// extended, not replaced: an empty path and "/" both give "/ws", and "/school" gives "/school/ws".
QUrl Protocol::SocketUrl(QUrl serverUrl) {
    serverUrl.setScheme(serverUrl.scheme() == "https" || serverUrl.scheme() == "wss" ? "wss" : "ws");
    serverUrl.setPath(serverUrl.path() + (serverUrl.path().endsWith('/') ? "ws" : "/ws"));
    return serverUrl;
}

DocumentState DocumentState::FromJson(const QJsonObject& json) {
    DocumentState state{DocumentPath::Parse(Json::TextAt(json, "path")), std::nullopt, Json::CountAt(json, "version")};
    // Only an explicit null says that the document does not exist. An empty object is a document
    // without fields, and a missing "fields" is undefined, not null, so `DecodeFields` refuses it.
    if (const QJsonValue fields = json[u"fields"]; !fields.isNull()) state.fields = Json::DecodeFields(fields);
    return state;
}

QList<DocumentState> DocumentState::AllIn(const QJsonObject& message) {
    QList<DocumentState> states;
    // An element that is no object turns into an empty one, which `FromJson` then refuses for its
    // missing "path".
    for (const QJsonValue json : Json::ArrayAt(message, "documents")) states.append(FromJson(json.toObject()));
    return states;
}

Commit Commit::FromJson(const QJsonObject& request) {
    Commit commit;
    for (const QJsonValue write : Json::ArrayAt(request, "writes"))
        commit.writes.append(Write::FromJson(write.toObject()));
    // "reads" may be absent, but once present it must be an array. If a path occurs twice, the
    // later version replaces the earlier one in the map.
    if (request.contains(u"reads")) {
        for (const QJsonValue element : Json::ArrayAt(request, "reads")) {
            const QJsonObject read = element.toObject();
            commit.reads.insert(DocumentPath::Parse(Json::TextAt(read, "path")), Json::CountAt(read, "version"));
        }
    }
    // "sequence" and "settled" are required as soon as there is a writer, and ignored without one.
    if (request.contains(u"writer")) {
        commit.writer = Json::TextAt(request, "writer");
        commit.sequence = Json::CountAt(request, "sequence");
        commit.settled = Json::CountAt(request, "settled");
        if (!Path::IsValidSegment(commit.writer)) throw ProtocolError::Invalid("\"writer\" must be a valid id");
        // A writer cannot have the answer to the commit it is just sending: with sequence 5,
        // settled may be 4 but not 5. As `CountAt` gives no negatives, this also refuses a
        // sequence of 0.
        if (commit.settled >= commit.sequence) throw ProtocolError::Invalid("\"settled\" must be below \"sequence\"");
    }
    return commit;
}

namespace {

// Shared by the requests that start a sign-in, which differ in "op". Without a token the member is
// left out altogether, which leaves it to the server to make one.
QJsonObject SignInRequest(const char* op, const QString& email, const QString& password, const QString& token) {
    QJsonObject request{{"op", op}, {"email", email}, {"password", password}};
    if (!token.isEmpty()) request.insert("token", token);
    return request;
}

}  // namespace

namespace Requests {

QJsonObject Hello(const QString& token) {
    QJsonObject request{{"op", "hello"}, {"protocol", Protocol::version}};
    if (!token.isEmpty()) request.insert("token", token);
    return request;
}

QJsonObject HelloAsTeacher(const QString& teacherKey) {
    return {{"op", "hello"}, {"protocol", Protocol::version}, {"teacherKey", teacherKey}};
}

QJsonObject Ping() {
    return {{"op", "ping"}};
}

QJsonObject Get(const DocumentPath& path) {
    return {{"op", "get"}, {"path", path.Text()}};
}

// The same "get" operation as a plain read; only the "lease" member makes it wait its turn.
QJsonObject GetWithLease(const DocumentPath& path) {
    return {{"op", "get"}, {"path", path.Text()}, {"lease", true}};
}

QJsonObject Release(const QList<DocumentPath>& paths) {
    QJsonArray texts;
    for (const DocumentPath& path : paths) texts.append(path.Text());
    return {{"op", "release"}, {"paths", texts}};
}

QJsonObject List(const Query& query) {
    QJsonObject request{{"op", "list"}, {"path", query.collection.Text()}};
    // Encoded like the fields of a document, so the values to compare with keep their types, such
    // as a timestamp or a whole double.
    if (!query.where.isEmpty()) request.insert("where", Json::EncodeFields(query.where));
    return request;
}

QJsonObject Apply(const Commit& commit) {
    QJsonArray writes;
    for (const Write& write : commit.writes) writes.append(write.ToJson());
    QJsonObject request{{"op", "commit"}, {"writes", writes}};

    if (!commit.reads.isEmpty()) {
        QJsonArray reads;
        for (const auto& [path, version] : commit.reads.asKeyValueRange()) {
            reads.append(QJsonObject{{"path", path.Text()}, {"version", version}});
        }
        request.insert("reads", reads);
    }
    // The three members go together, since `Commit::FromJson` looks at the two numbers only when
    // there is a writer, and then demands both.
    if (!commit.writer.isEmpty()) {
        request.insert("writer", commit.writer);
        request.insert("sequence", commit.sequence);
        request.insert("settled", commit.settled);
    }
    return request;
}

QJsonObject Listen(const Path& documentOrCollection) {
    return {{"op", "listen"}, {"path", documentOrCollection.Text()}};
}

// A listener has no id of its own: it is named by the id of the request that started it.
QJsonObject Unlisten(qint64 listenRequestId) {
    return {{"op", "unlisten"}, {"listener", listenRequestId}};
}

QJsonObject CreateAccount(const QString& email, const QString& password, const QString& token) {
    return SignInRequest("createAccount", email, password, token);
}

// Uses the operation of a normal account and differs only by the "throwAway" member, so the two
// must stay alike in all else.
QJsonObject CreateThrowAwayAccount(const QString& email, const QString& password, const QString& token) {
    QJsonObject request = SignInRequest("createAccount", email, password, token);
    request.insert("throwAway", true);
    return request;
}

QJsonObject SignIn(const QString& email, const QString& password, const QString& token) {
    return SignInRequest("signIn", email, password, token);
}

QJsonObject SendPasswordReset(const QString& email) {
    return {{"op", "sendPasswordReset"}, {"email", email}};
}

QJsonObject Reload(const QString& token) {
    return {{"op", "reload"}, {"token", token}};
}

QJsonObject Reauthenticate(const QString& token, const QString& password) {
    return {{"op", "reauthenticate"}, {"token", token}, {"password", password}};
}

QJsonObject ChangePassword(const QString& token, const QString& password) {
    return {{"op", "changePassword"}, {"token", token}, {"password", password}};
}

QJsonObject ChangeEmail(const QString& token, const QString& email) {
    return {{"op", "changeEmail"}, {"token", token}, {"email", email}};
}

QJsonObject DeleteAccount(const QString& token) {
    return {{"op", "deleteAccount"}, {"token", token}};
}

QJsonObject SignOut(const QString& token) {
    return {{"op", "signOut"}, {"token", token}};
}

QJsonObject Export(const QString& path) {
    QJsonObject request{{"op", "export"}};
    if (!path.isEmpty()) request.insert("path", path);
    return request;
}

QJsonObject DeleteTree(const QString& path) {
    return {{"op", "deleteTree"}, {"path", path}};
}

QJsonObject SetDisabled(const QString& email, bool disabled) {
    return {{"op", "setDisabled"}, {"email", email}, {"disabled", disabled}};
}

QJsonObject DeleteAccountOf(const QString& email) {
    return {{"op", "deleteAccountOf"}, {"email", email}};
}

}  // namespace Requests

std::optional<ProtocolError> ErrorIn(const QJsonObject& reply) {
    const QJsonValue error = reply[u"error"];
    // Only a reply without the member counts as free of errors. An "error" of null is not
    // undefined, and would give an error made from an empty code and message.
    if (error.isUndefined()) return std::nullopt;
    return ProtocolError(ErrorCodeNamed(error[u"code"].toString()), error[u"message"].toString());
}

// Gives just the inner object; whoever builds the reply puts it under "error", where `ErrorIn`
// looks.
QJsonObject ErrorToJson(const ProtocolError& error) {
    return {{"code", NameOf(error.Code())}, {"message", error.Message()}};
}
