#include "Conversation.h"

#include <QCoreApplication>

#include "InProcessServer.h"
#include "protocol/Json.h"
#include "server/auth/Secrets.h"

using namespace Server;

namespace {

// Random, so that no script can hold them.
const QString teacherKey = RandomId();
const QString secret = RandomId();

void Require(bool holds, const char* promise, const QByteArray& evidence = {}) {
    if (!holds) throw std::logic_error(promise + (' ' + evidence).toStdString());
}

void Populate(InProcessServer& server) {
    static const QString hash = Secrets::HashPassword("password");
    const QMap<QString, Fields> documents{
        {"classes/c", {{"classCode", "C"}}},
        {"classes/c/students/uid", {{"email", "ada@x"}}},
        {"classes/c/students/other", {{"email", "bo@x"}, {"name", secret}}},
        {"classes/c/students/other/testHistory/t", {{"score", secret}}},
        {"questions/q", {{"testCorrectList", Array{"other"}}}},
        {"gameSessions/s/answers/0_other", {{"choiceText", secret}}},
        {"activity_logs/l", {{"description", secret}}},
    };
    server.database.Transact([&] {
        const AccountRow ada{"uid", "ada@x", hash};
        AccountTable accounts(server.database);
        accounts.Put(ada);
        accounts.PutSignIn({Secrets::HashToken("token"), ada, server.now.seconds});
        DocumentTable table(server.database);
        for (const auto& [path, fields] : documents.asKeyValueRange()) {
            table.Put({DocumentPath::Parse(path), table.ReserveVersions(1), Json::SerializeFields(fields)});
        }
    });
}

struct Speaker {
    Speaker(InProcessServer& server, const QJsonObject& hello) : session(server) { session.Ask(hello); }

    void Say(const QByteArray& message) {
        session.Say(message);
        if (!session.closed) ++requests;
    }

    void Check(bool mayKnowSecrets) const {
        int replies = 0;
        for (const QByteArray& text : session.received) {
            const QJsonObject message = Json::ParseObject(text);
            if (message.contains("id")) ++replies;
            if (message.contains("documents")) std::ignore = DocumentState::AllIn(message);
            if (message.contains("document")) std::ignore = DocumentState::FromJson(message["document"].toObject());
            const auto error = ErrorIn(message);
            Require(!error || error->Code() != ErrorCode::StorageFailed, "The database failed:", text);
            Require(mayKnowSecrets || !text.contains(secret.toUtf8()), "A secret leaked:", text);
        }
        Require(replies == requests, "Not every request got exactly one reply");
    }

    InProcessSession session;
    int requests = 0;
};

void TurnEventLoop() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

void PlayConversation(const QByteArray& script) {
    InProcessServer server(teacherKey);
    Populate(server);
    Speaker teacher(server, Requests::HelloAsTeacher(teacherKey));
    Speaker student(server, Requests::Hello("token"));
    Speaker stranger(server, Requests::Hello({}));

    for (const QByteArray& line : script.split('\n')) {
        if (line.isEmpty()) {
            TurnEventLoop();
        } else {
            (line[0] == 't' ? teacher : line[0] == 's' ? student : stranger).Say(line.mid(1));
        }
    }
    TurnEventLoop();

    // Giving up the leases spares the wait for them to run out.
    for (Speaker* speaker : {&teacher, &student, &stranger}) speaker->session.SpeakFor({});
    for (Speaker* speaker : {&teacher, &student, &stranger}) {
        speaker->session.AwaitAnswers();
        speaker->Check(speaker == &teacher);
    }
    // Whatever was stored must read back.
    for (const DocumentRow& row : DocumentTable(server.database).All()) std::ignore = row.Parse();
}
