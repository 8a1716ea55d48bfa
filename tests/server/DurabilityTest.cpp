#include <sys/resource.h>

#include "Steps.h"
#include "Web.h"
#include "server/storage/Database.h"

using Kind = Write::Kind;

namespace {

QJsonObject Numbered(qint64 sequence, const Write& write, qint64 settled = 0) {
    return Requests::Apply({.writes = {write}, .writer = "w", .sequence = sequence, .settled = settled});
}

class Durability : public OnEachBackend {};
RUN_ON_EACH_BACKEND(Durability);

TEST_P(Durability, RepeatedCommitGetsItsFirstOutcomeAndIsNotApplied) {
    const QJsonObject tooEarly = Numbered(1, Writing(Kind::Update, "a/x", {{"by", 1}}));
    const QJsonObject creating = Numbered(2, Writing(Kind::Set, "a/x", {{"by", 2}}));
    EXPECT_EQ(server.Teacher().Outcome(tooEarly), "not-found");
    EXPECT_EQ(server.Teacher().Outcome(creating), "ok");
    const Fields later{{"by", "somebody else"}};
    server.Set("a/x", later);
    server.Restart();

    EXPECT_EQ(server.Teacher().Outcome(tooEarly), "not-found");
    EXPECT_EQ(DocumentsIn(server.Teacher().Call(creating))["x"], later);

    // A straggler from a dead connection, after its outcome has been forgotten.
    server.Teacher().Call(Numbered(3, Writing(Kind::Set, "a/y"), 2));
    server.Teacher().Call(creating);
    EXPECT_EQ(server.Get("a/x"), later);

    Student ada(server, "ada@x");
    ada.Call(Numbered(3, Writing(Kind::Set, "activity_logs/l")));
    EXPECT_TRUE(server.Get("activity_logs/l")) << "another account's writer of the same name is another writer";
}

TEST_P(Durability, KillInTheMiddleOfWritesLosesNothingAcknowledgedAndAppliesNothingTwice) {
    constexpr int total = 900;
    // Applied a second time, a commit would leave a second version and a later time.
    const auto commit = [](int n) {
        return Numbered(n, Writing(Kind::Set, QString("a/%1").arg(n), {{"at", Value::ServerTimestamp()}}));
    };
    QMap<QString, Fields> seen;
    for (const int killAfter : {1, 200, 500}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfter) + " writes");
        QHash<int, qint64> ids;
        for (int n = 1; n <= total; ++n) ids[n] = server.Teacher().Send(commit(n));
        for (int n = 1; n <= killAfter; ++n) server.Teacher().ReplyTo(ids[n]);
        server.Restart();

        const QMap<QString, Fields> stored = server.List("a");
        for (int n = 1; n <= killAfter; ++n) ASSERT_TRUE(stored.contains(QString::number(n))) << "write " << n;
        for (const auto& [id, fields] : seen.asKeyValueRange()) ASSERT_EQ(stored[id], fields) << "a/" << id;
        seen = stored;
    }
}

/// Lets the process write to no file, which SQLite meets as it meets a full disk.
void SetDiskFull(const TestServer& server, bool full) {
    const rlimit limit{full ? 0 : RLIM_INFINITY, RLIM_INFINITY};
    ASSERT_EQ(prlimit(static_cast<pid_t>(server.ProcessId()), RLIMIT_FSIZE, &limit, nullptr), 0);
}

TEST(FullDisk, IsAnErrorAndTheSameCommitGoesThroughLater) {
    TestServer server;
    RawClient& teacher = server.Teacher();
    server.Set("a/old", {});
    const QJsonObject commit = Numbered(1, Writing(Kind::Set, "a/new"));

    SetDiskFull(server, true);
    EXPECT_EQ(teacher.Outcome(commit), "storage-failed");
    EXPECT_EQ(teacher.Outcome(commit), "storage-failed");
    EXPECT_EQ(teacher.Outcome(Requests::DeleteTree("a")), "storage-failed");
    EXPECT_EQ(teacher.Outcome(Requests::CreateAccount("ada@x", "password")), "storage-failed");
    EXPECT_EQ(Upload(server.Url(), NoisePicture("PNG", 8)).status, 507);
    EXPECT_EQ(server.List("a").keys(), QStringList{"old"});

    SetDiskFull(server, false);
    EXPECT_EQ(teacher.Outcome(commit), "ok");
    server.Restart();
    EXPECT_EQ(server.List("a").keys(), (QStringList{"new", "old"}));
}

TEST(Upgrade, KeepsWhatAnEarlierVersionStoredAndDropsPathsItNoLongerTakes) {
    // The first version took DEL and the C1 controls in paths, and both took invisible characters.
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        TestServer server;
        Student ada(server, "ada@x");
        server.Import({{"activity_logs/kept", {}}, {"activity_logs/kept/notes/n", {}}});
        server.Kill();
        {
            Server::Database database(server.DataFolder() + "/tavimo.db");
            if (version == 1) database.Run("ALTER TABLE sign_ins DROP COLUMN proved_order");
            database.Run("UPDATE counters SET value = ? WHERE name = 'schema'", {version});
            database.Run(
                "INSERT INTO documents VALUES ('activity_logs', 'a\x7f', 1, '{}'),"
                " ('activity_logs/\xc2\x85/x', 'y', 2, '{}'), ('activity_logs', 'kept\u200b', 3, '{}'),"
                " ('activity_logs/kept/notes', '\u2067n', 4, '{}'), ('activity_logs', 'ke\ufeffpt', 5, '{}')");
        }
        server.Restart();
        RawClient client(server.Url());
        EXPECT_EQ(client.Call(Requests::Reload(ada.token))["uid"], ada.uid);
        EXPECT_EQ(client.Call(Requests::SignIn("ada@x", Student::password))["uid"], ada.uid);
        EXPECT_EQ(server.Command({"export"}).exitCode, 0);
        EXPECT_EQ(server.List("activity_logs").keys(), QStringList{"kept"});
        EXPECT_EQ(server.List("activity_logs/kept/notes").keys(), QStringList{"n"});
        EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("Removed the document activity_logs/a%7F"));
        EXPECT_THAT(server.Log().toStdString(), testing::HasSubstr("Removed the document activity_logs/kept%E2%80%8B"));
    }
}

class TwoServers : public testing::Test {
protected:
    TestServer first{Backend::PostgreSql};
    TestServer second{{.arguments = {"--database", first.Postgres().Url()}}};
};

TEST_F(TwoServers, ListenersAndSignInsOnOneHearOfTheOther) {
    Student ada(second, "ada@x");
    ada.Call(Listen("questions"));
    QMap<QString, Fields> questions;  // More paths than fit one notification.
    for (int n = 0; n < 200; ++n) questions.insert("questions/" + QString(100, u'é') + QString::number(n), {});
    first.Import(questions);

    ById heard;
    while (heard.size() < questions.size()) heard.insert(DocumentsIn(ada.NextEvent()));
    first.SetDisabled("ada@x", true);
    EXPECT_EQ(ada.NextEvent()["event"], "signedOut");
}

TEST_F(TwoServers, TransactionsThroughBothLoseNoUpdate) {
    const DocumentPath path = DocumentPath::Parse("a/counter");
    first.Set(path.Text(), {{"n", 0}});
    int committed = 0;
    for (int round = 0; round < 50; ++round) {
        const DocumentState read = second.Teacher().Get(path.Text());
        const QJsonObject commit = Requests::Apply(
            {{{Kind::Set, path, {{"n", read.fields->value("n").AsInt() + 1}}}}, {{path, read.version}}});
        const qint64 viaFirst = first.Teacher().Send(commit);
        const qint64 viaSecond = second.Teacher().Send(commit);
        committed += (first.Teacher().OutcomeOf(viaFirst) == "ok") + (second.Teacher().OutcomeOf(viaSecond) == "ok");
    }
    EXPECT_EQ(committed, 50);
    EXPECT_EQ(first.Get(path.Text())->value("n"), 50);
}

TEST(LostDatabase, IsAnErrorUntilItIsBackAndThenClientsAreMadeToCatchUp) {
    TestServer first(Backend::PostgreSql);
    // Signed out, so that no check of a sign-in that meets the outage closes it before the database is back.
    RawClient reader(first.Url());
    first.Postgres().Stop();
    EXPECT_EQ(first.Teacher().Outcome(Set("a/x")), "storage-failed");
    EXPECT_EQ(reader.Outcome(Get("classes/c")), "storage-failed");

    first.Postgres().Start();
    ASSERT_TRUE(reader.AwaitClose());
    EXPECT_EQ(reader.socket.closeCode(), QWebSocketProtocol::CloseCodeBadOperation);
    RawClient listener(first.Url());
    listener.Call(Listen("classes/c"));
    TestServer second({.arguments = {"--database", first.Postgres().Url()}});
    second.Set("classes/c", {});
    EXPECT_EQ(DocumentsIn(listener.NextEvent())["c"], Fields{});
}

}  // namespace
