#include "InProcessServer.h"
#include "Steps.h"
#include "protocol/Json.h"
#include "protocol/SignInToken.h"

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
        SCOPED_TRACE(slow(0)["op"].toString());
        for (int n = 1; n <= 256; ++n) connection->Request(slow(n));
        connection->Request(Ping());
        EXPECT_FALSE(connection->closed);
        EXPECT_EQ(connection->received.size(), 1) << "only the ping is answered";
        connection->Request(slow(257));
        EXPECT_TRUE(connection->closed);
    }
}

TEST_F(Floods, OfPasswordWorkHoldBackNoOtherConnection) {
    constexpr int flood = 100;
    Connection flooder(server), honest(server);
    honest.Ask(CreateAccount("honest@x", "password"));
    for (int n = 1; n <= flood; ++n) flooder.Request(CreateAccount(FloodEmail(n), "password"));

    EXPECT_EQ(Outcome(honest.Ask(SignIn("honest@x", "password"))), "ok");
    EXPECT_LT(flooder.received.size(), flood / 2) << "the sign-in went ahead of most of the queue";
}

TEST_F(Floods, OfPasswordWorkEndWithTheirConnection) {
    constexpr int flood = 100;
    auto flooder = std::make_unique<Connection>(server);
    for (int n = 1; n <= flood; ++n) flooder->Request(CreateAccount(FloodEmail(n), "password"));
    flooder.reset();

    Connection honest(server);
    // Were the flood kept, this would wait for all of it.
    EXPECT_EQ(Outcome(honest.Ask(CreateAccount("honest@x", "password"))), "ok");
    int made = 0;
    for (int n = 1; n <= flood; ++n) made += Outcome(honest.Ask(SignIn(FloodEmail(n), "wrong"))) != "user-not-found";
    EXPECT_EQ(made, 0) << "nobody holds their tokens";
}

TEST_F(Floods, OfLeasedReadsWaitBehindOtherAccounts) {
    const auto holder = Student("holder@x"), greedy = Student("greedy@x", 2), other = Student("other@x");
    holder[0]->Request(GetWithLease(question));
    for (const auto& connection : greedy) {
        for (int n = 0; n < 5; ++n) connection->Request(GetWithLease(question));
    }
    other[0]->Request(GetWithLease(question));

    holder[0]->Request(Release({question}));
    ASSERT_EQ(greedy[0]->received.size(), 1) << "the first in line";
    greedy[0]->Request(Release({question}));
    EXPECT_EQ(other[0]->received.size(), 1) << "ahead of the greedy account's other reads";
    EXPECT_EQ(greedy[0]->received.size() + greedy[1]->received.size(), 2) << "one read and its release";
}

}  // namespace

// A sender that lost the reply to its sign-in ends it at once on a new connection, and may be there first.
TEST_F(Floods, ASignOutThatComesBeforeItsSignInIsMadeEndsIt) {
    Connection lost(server), again(server);
    again.Ask(CreateAccount("ada@x", "password"));
    for (const bool isNewAccount : {false, true}) {
        SCOPED_TRACE(isNewAccount ? "a new account" : "an account that was there");
        const QString token = SignInToken::New();
        lost.Request(isNewAccount ? CreateAccount("bo@x", "password", token) : SignIn("ada@x", "password", token));
        EXPECT_EQ(Outcome(again.Ask(SignOut(token))), "ok");
        lost.AwaitAnswers();
        ASSERT_EQ(lost.received.size(), 1);
        EXPECT_EQ(Outcome(Json::ParseObject(lost.received.takeFirst())), "unauthenticated");
        EXPECT_EQ(Outcome(again.Ask(Reload(token))), "unauthenticated");
    }
    EXPECT_EQ(Outcome(again.Ask(SignIn("bo@x", "password"))), "user-not-found") << "the account went with its sign-in";
    EXPECT_EQ(Outcome(again.Ask(SignIn("ada@x", "password"))), "ok");
}
