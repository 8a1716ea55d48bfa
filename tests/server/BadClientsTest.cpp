#include <QDir>
#include <QTcpSocket>

#include "Conversation.h"
#include "Steps.h"
#include "protocol/Json.h"

namespace {

class BadClients : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(bystander.Outcome(Get("classes/c")), "ok"); }

    TestServer server;
    RawClient bystander{server.Url()};
};

TEST_F(BadClients, MalformedRequestGetsAnError) {
    const QByteArray deep = QByteArray(30, '[') + QByteArray(30, ']');
    const QByteArray requests[] = {
        R"({})",
        R"({"op": "explode"})",
        R"({"op": "get", "path": 5})",
        R"({"op": "get", "path": "classes/.."})",
        R"({"op": "list", "path": "classes//students"})",
        R"({"op": "list", "path": "classes", "where": [1]})",
        R"({"op": "commit", "writes": [7]})",
        R"({"op": "commit", "writes": [], "writer": "w", "sequence": 1, "settled": 1})",
        R"({"op": "commit", "writes": [{"kind": "set", "path": "activity_logs/l", "fields": {"a": )" + deep + "}}]}",
        R"({"op": "signIn", "email": null})",
        R"({"op": "hello", "protocol": 99})",
    };
    RawClient client(server.Url());
    for (const QByteArray& request : requests)
        EXPECT_EQ(client.Outcome(Json::ParseObject(request)), "invalid-argument") << request.toStdString();
}

TEST_F(BadClients, UnanswerableOrOversizedMessageClosesTheConnection) {
    const QByteArray messages[] = {
        "\xff\xfe not JSON",
        "[1]",
        R"({"op": "ping"})",
        R"({"id": 1, "a": )" + QByteArray(500'000, '['),
        R"({"id": 1, "op": "ping", "padding": ")" + QByteArray(Protocol::maxMessageBytes, 'x') + "\"}",
    };
    for (const QByteArray& message : messages) {
        RawClient client(server.Url());
        client.socket.sendBinaryMessage(message);
        EXPECT_TRUE(client.AwaitClose()) << message.left(40).toStdString();
    }
}

TEST_F(BadClients, PilingUpSlowRequestsClosesTheConnection) {
    RawClient client(server.Url());
    for (int i = 0; i < 1000; ++i) client.Send(Requests::GetWithLease(DocumentPath::Parse("classes/c")));
    EXPECT_TRUE(client.AwaitClose());
}

TEST_F(BadClients, ListenerThatStopsReadingIsDropped) {
    RawClient stalled(server.Url());
    stalled.Call(Listen("classes/big"));
    bystander.Call(Listen("classes/big"));
    stalled.socket.findChild<QTcpSocket*>()->setReadBufferSize(1);
    stalled.socket.findChild<QTcpSocket*>()->blockSignals(true);

    const QDir descriptors(QString("/proc/%1/fd").arg(server.ProcessId()));
    const auto openFiles = [&] { return descriptors.entryList(QDir::Files | QDir::System).size(); };
    server.Teacher().Call(Requests::Ping());
    const qsizetype before = openFiles();
    // 8 MiB are the server's own limit; the system's buffers take some more.
    for (int megabytes = 0; openFiles() == before; ++megabytes) {
        ASSERT_LT(megabytes, 50);
        server.Set("classes/big", {{"text", QString(1'000'000, 'x')}});
        bystander.NextEvent();
    }
}

TEST_F(BadClients, BrokenHttpHarmsNobody) {
    const QByteArray upload = "POST /v1_1/x/image/upload HTTP/1.1\r\nHost: x\r\n";
    const QByteArray requests[] = {
        QByteArray(100'000, 'A'),
        "nonsense\r\n\r\n",
        "GET /ws HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /reset HTTP/1.1\r\nHost: x\r\nConnection: Upgrade\r\nUpgrade: websocket\r\n\r\n",
        upload + "Content-Length: -5\r\n\r\n",
        upload + "Content-Length: 1\r\nContent-Length: 99999999999\r\n\r\nx",
        upload + "Transfer-Encoding: chunked\r\n\r\n7fffffffff\r\nx",
        QByteArray("GET /reset HTTP/1.1\r\nHost: x\r\n\r\n").repeated(1000),
    };
    for (const QByteArray& request : requests) {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", server.Port());
        socket.write(request);
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return socket.state() == QAbstractSocket::UnconnectedState || socket.peek(10) == "HTTP/1.1 4";
        })) << request.left(90).toStdString();
    }
}

TEST(Conversations, ThatSeedTheFuzzerBreakNoPromise) {
    const QFileInfoList seeds = QDir(TAVIMO_SOURCE_DIR "/tests/server/fuzz/seeds").entryInfoList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QFileInfo& seed : seeds) {
        QFile file(seed.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(PlayConversation(file.readAll())) << seed.fileName();
    }
}

}  // namespace
