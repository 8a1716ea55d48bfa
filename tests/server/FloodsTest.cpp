#include "InProcessServer.h"
#include "Steps.h"
#include "protocol/Json.h"

using namespace Requests;

namespace {

const DocumentPath question = DocumentPath::Parse("questions/q");

QString FloodEmail(int n) {
    return QString("flood%1@x").arg(n);
}

/// A connection that sends many requests without waiting. Unless a test runs the event loop, the server does no
/// more than it can do at once, so what is answered shows the order of service.
class Connection : public InProcessSession {
public:
    using InProcessSession::InProcessSession;

    void Request(QJsonObject request) {
        request.insert("id", ++lastId);
        Say(Json::Serialize(request));
    }

private:
    qint64 lastId = 0;
};

class Floods : public testing::Test {
protected:
    /// A new account; each connection is signed in to it.
    std::vector<std::unique_ptr<Connection>> Student(const QString& email, int connections = 1) {
        std::vector<std::unique_ptr<Connection>> opened;
        QString token;
        for (int i = 0; i < connections; ++i) {
            auto connection = std::make_unique<Connection>(server);
            if (token.isEmpty()) token = connection->Ask(CreateAccount(email, "password"))["token"].toString();
            connection->Ask(Hello(token));
            connection->received.clear();
            opened.push_back(std::move(connection));
        }
        return opened;
    }

    static QString Outcome(const QJsonObject& reply) { return reply.value("error")[u"code"].toString("ok"); }

    InProcessServer server;
};

TEST_F(Floods, CloseAConnectionOnlyAbove256WaitingRequests) {
    const auto holder = Student("holder@x"), flooder = Student("flooder@x", 2);
    holder[0]->Request(GetWithLease(question));
    const std::pair<Connection*, std::function<QJsonObject(int)>> floods[] = {
        {flooder[0].get(), [](int) { return GetWithLease(question); }},
        {flooder[1].get(), [](int n) { return CreateAccount(FloodEmail(n), "password"); }},
    };
    for (const auto& [connection, slow] : floods) {
        for (int n = 1; n <= 256; ++n) connection->Request(slow(n));
        connection->Request(Ping());
        EXPECT_FALSE(connection->closed);
        EXPECT_EQ(connection->received.size(), 1) << "only the ping is answered";
        connection->Request(slow(257));
        EXPECT_TRUE(connection->closed);
    }
}

}  // namespace
