/*
 * Lets server tests name documents and collections by plain text and compare what comes back as
 * simple maps. The builders parse a path and wrap it in a protocol request; those that write go
 * through Writing and give a commit of a single write. DocumentsIn works the other way, from a
 * reply or an event to fields by id.
 */
#pragma once

#include <gmock/gmock.h>

#include "server_support/TestServer.h"
#include "support/Await.h"
#include "support/Printers.h"

/// For tests that run once on SQLite and once on PostgreSQL.
class OnEachBackend : public testing::TestWithParam<Backend> {
protected:
    // Made anew for each test, and before the members of a derived fixture, which may therefore
    // refer to it.
    TestServer server{GetParam()};
};

/// A new account with a signed-in connection.
struct Student : RawClient {
    static constexpr const char* password = "first password";

    Student(const TestServer& server, const QString& email) : RawClient(server.Url()) {
        const QJsonObject account = Call(Requests::CreateAccount(email, password));
        uid = account["uid"].toString();
        token = account["token"].toString();
        // Hello needs the token from the reply above, so the account has to come first.
        Call(Requests::Hello(token));
    }

    QString uid;
    QString token;
};

inline Write Writing(Write::Kind kind, const QString& path, const Fields& fields = {}) {
    return {kind, DocumentPath::Parse(path), fields};
}

// Requests, from paths as text.
inline QJsonObject Get(const QString& path) {
    return Requests::Get(DocumentPath::Parse(path));
}
inline QJsonObject List(const QString& path, const Fields& where = {}) {
    return Requests::List({CollectionPath::Parse(path), where});
}
// The path decides the kind: "s/1" names a document, "s/1/p" a collection.
inline QJsonObject Listen(const QString& path) {
    return Path::NamesDocument(path) ? Requests::Listen(DocumentPath::Parse(path))
                                     : Requests::Listen(CollectionPath::Parse(path));
}
inline QJsonObject Set(const QString& path, const Fields& fields = {}) {
    return Requests::Apply({{Writing(Write::Kind::Set, path, fields)}});
}
inline QJsonObject Merge(const QString& path, const Fields& fields) {
    return Requests::Apply({{Writing(Write::Kind::Merge, path, fields)}});
}
inline QJsonObject Update(const QString& path, const Fields& fields) {
    return Requests::Apply({{Writing(Write::Kind::Update, path, fields)}});
}
inline QJsonObject Delete(const QString& path) {
    return Requests::Apply({{Writing(Write::Kind::Delete, path)}});
}

/// The documents of a reply or an event.
using ById = QMap<QString, std::optional<Fields>>;
// A missing or deleted document maps to nullopt. Keys are last ids alone, so of "s/1/p/a" and
// "s/2/p/a" only the later would remain, and the order of the message is lost.
inline ById DocumentsIn(const QJsonObject& message) {
    ById documents;
    for (const DocumentState& state : DocumentState::AllIn(message)) documents.insert(state.path.Id(), state.fields);
    return documents;
}
