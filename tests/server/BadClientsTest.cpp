#include <QDir>
#include <QRegularExpression>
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

TEST_F(BadClients, ControlOrInvisibleCharacterInAnySegmentIsRefused) {
    Student ada(server, "ada@x");
    server.Set("questions/q", {});
    // %1 stands for the character, %2 for the student's own record.
    const QString asStudent[] = {
        R"({"op": "get", "path": "questions/q%1"})",
        R"({"op": "get", "path": "questions/q%1", "lease": true})",
        R"({"op": "list", "path": "%2/chapterProgress%1"})",
        R"({"op": "listen", "path": "%2/chapterProgress/1%1"})",
        R"({"op": "listen", "path": "%2/chapterProgress/1%1/lessonProgress"})",
        R"({"op": "release", "paths": ["questions/q%1"]})",
        R"({"op": "commit", "writes": [{"kind": "set", "path": "%2/chapterProgress/1%1", "fields": {}}]})",
        R"({"op": "commit", "writes": [{"kind": "merge", "path": "%2/chapter%1Progress/1", "fields": {}}]})",
        R"({"op": "commit", "writes": [{"kind": "update", "path": "%2/testHistory/t%1", "fields": {}}]})",
        R"({"op": "commit", "writes": [{"kind": "delete", "path": "activity_logs/%1"}]})",
        R"({"op": "commit", "writes": [], "reads": [{"path": "questions/q%1", "version": 1}]})",
        // A pending record, which anybody may create.
        R"({"op": "commit", "writes": [{"kind": "set", "path": "classes/c/students/pat%1@x",
            "fields": {"email": "pat%1@x", "status": "pending"}}]})",
    };
    const QString asTeacher[] = {
        R"({"op": "commit", "writes": [{"kind": "set", "path": "classes/c%1", "fields": {}}]})",
        R"({"op": "export", "path": "classes/c%1"})",
        R"({"op": "deleteTree", "path": "classes%1"})",
    };
    const auto send = [&](RawClient& client, QString request, const char* character) {
        request.replace("%1", character).replace("%2", "classes/c/students/" + ada.uid);
        EXPECT_EQ(client.Outcome(Json::ParseObject(request.toUtf8())), "invalid-argument") << request.toStdString();
    };
    const char* characters[] = {
        R"(\u0001)", R"(\u001f)", R"(\u007f)", R"(\u0080)", R"(\u0085)", R"(\u009f)", R"(\ufeff)", R"(\u2028)",
        R"(\u2029)", R"(\u200b)", R"(\u200f)", R"(\u202a)", R"(\u202e)", R"(\u2066)", R"(\u2069)",
    };
    for (const char* character : characters) {
        for (const QString& request : asStudent) send(ada, request, character);
        for (const QString& request : asTeacher) send(server.Teacher(), request, character);
    }
    const QRegularExpression control(
        R"([\x{0}-\x{1f}\x{7f}-\x{9f}\x{feff}\x{2028}\x{2029}\x{200b}-\x{200f}\x{202a}-\x{202e}\x{2066}-\x{2069}])");
    for (const QJsonValue document : server.Teacher().Call(Requests::Export({}))["documents"].toArray())
        EXPECT_FALSE(document["path"].toString().contains(control)) << document["path"].toString();
}

TEST_F(BadClients, UnanswerableOrOversizedMessageClosesTheConnectionWithACode) {
    using enum QWebSocketProtocol::CloseCode;
    const std::pair<QByteArray, QWebSocketProtocol::CloseCode> messages[] = {
        {"\xff\xfe not JSON", CloseCodeWrongDatatype},
        {"[1]", CloseCodeWrongDatatype},
        {R"({"op": "ping"})", CloseCodeWrongDatatype},
        {R"({"id": 1, "a": )" + QByteArray(500'000, '['), CloseCodeWrongDatatype},
        {R"({"id": 1, "op": "ping", "padding": ")" + QByteArray(Protocol::maxMessageBytes, 'x') + "\"}",
         CloseCodeTooMuchData},
    };
    for (const auto& [message, code] : messages) {
        RawClient client(server.Url());
        client.socket.sendBinaryMessage(message);
        EXPECT_TRUE(client.AwaitClose()) << message.left(40).toStdString();
        EXPECT_EQ(client.socket.closeCode(), code) << message.left(40).toStdString();
    }
}

TEST_F(BadClients, PilingUpSlowRequestsClosesTheConnectionWithACode) {
    RawClient client(server.Url());
    for (int i = 0; i < 1000; ++i) client.Send(Requests::GetWithLease(DocumentPath::Parse("classes/c")));
    EXPECT_TRUE(client.AwaitClose());
    EXPECT_EQ(client.socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
}

TEST_F(BadClients, ListenerThatStopsReadingIsDroppedWithACode) {
    RawClient stalled(server.Url()), late(server.Url());
    bystander.Call(Listen("classes/big"));
    for (RawClient* client : {&stalled, &late}) {
        client->Call(Listen("classes/big"));
        auto* transport = client->socket.findChild<QTcpSocket*>();
        // So that the system's buffers take little beside the server's own limit of 8 MiB.
        transport->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 64 << 10);
        transport->setReadBufferSize(1);
        transport->blockSignals(true);
    }

    const QDir descriptors(QString("/proc/%1/fd").arg(server.ProcessId()));
    const auto openFiles = [&] { return descriptors.entryList(QDir::Files | QDir::System).size(); };
    server.Teacher().Call(Requests::Ping());
    const qsizetype before = openFiles();
    for (int megabytes = 0; megabytes < 24; ++megabytes) {
        server.Set("classes/big", {{"text", QString(1'000'000, 'x')}});
        bystander.NextEvent();
    }
    // One reads what it was sent at last, and learns why the server closed; the other is cut.
    auto* transport = late.socket.findChild<QTcpSocket*>();
    transport->blockSignals(false);
    transport->setReadBufferSize(0);
    ASSERT_TRUE(late.AwaitClose());
    EXPECT_EQ(late.socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    EXPECT_TRUE(ProcessEventsUntil([&] { return openFiles() <= before - 2; })) << "both connections are gone";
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

TEST_F(BadClients, BadHttpHeadGetsAStatus) {
    const std::pair<QByteArray, QByteArray> requests[] = {
        {QByteArray(100'000, 'A'), "431"},
        {"GET /reset HTTP/1.1\r\nHost: x\r\nCookie: " + QByteArray(16 << 10, 'c') + "\r\n\r\n", "431"},
        {"GET /ws HTTP/1.1\r\nHost: x\r\nCookie: " + QByteArray(16 << 10, 'c') + "\r\n\r\n", "431"},
        {"GET /reset HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\nContent-Length: 5\r\n\r\nhello", "400"},
        {"GET /reset HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\ncontent-length: 1\r\n\r\nx", "400"},
        {"GET /reset HTTP/1.1\r\nHost: x\r\nContent-Length: 5, 0\r\n\r\nhello", "400"},
        {"GET /reset HTTP/1.1\r\nHost: x\r\nContent-Length:  0 \r\n\r\n", "410"},
    };
    for (const auto& [request, status] : requests) {
        QTcpSocket socket;
        socket.connectToHost("127.0.0.1", server.Port());
        socket.write(request);
        EXPECT_TRUE(ProcessEventsUntil([&] {
            return socket.peek(12).size() == 12 || socket.state() == QAbstractSocket::UnconnectedState;
        })) << request.left(90).toStdString();
        EXPECT_EQ(socket.peek(12), "HTTP/1.1 " + status) << request.left(90).toStdString();
    }
}

TEST(Conversations, ThatSeedTheFuzzerBreakNoPromise) {
    const QFileInfoList seeds = QDir(TAVIMO_SOURCE_DIR "/tests/server/fuzz/seeds").entryInfoList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QFileInfo& seed : seeds) {
        SCOPED_TRACE(seed.fileName());
        QFile file(seed.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_NO_THROW(PlayConversation(file.readAll())) << seed.fileName();
    }
}

}  // namespace
