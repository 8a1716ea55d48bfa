#include "InProcessServer.h"
#include "Steps.h"
#include "protocol/Json.h"
#include "protocol/SignInToken.h"

#include <QElapsedTimer>

using namespace Requests;

namespace {

const DocumentPath question = DocumentPath::Parse("questions/q");

QString FloodEmail(int n) {
    return QString("flood%1@x").arg(n);
}

QString Outcome(const QJsonObject& reply) {
    return reply.value("error")[u"code"].toString("ok");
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

QStringList OutcomesOf(const Connection& connection) {
    QStringList outcomes;
    for (const QByteArray& reply : connection.received) outcomes.append(Outcome(Json::ParseObject(reply)));
    return outcomes;
}

class Floods : public testing::Test {
protected:
    /// A new account; each connection is signed in to it.
    std::vector<std::unique_ptr<Connection>> Student(const QString& email, int connections = 1) {
        tokens[email] = Connection(server).Ask(CreateAccount(email, "password"))["token"].toString();
        std::vector<std::unique_ptr<Connection>> opened;
        for (int i = 0; i < connections; ++i) opened.push_back(Another(email));
        return opened;
    }
    /// One more connection signed in to the account.
    template <class Kind = Connection>
    std::unique_ptr<Kind> Another(const QString& email) {
        auto connection = std::make_unique<Kind>(server);
        connection->Ask(Hello(tokens.value(email)));
        connection->received.clear();
        return connection;
    }

    QHash<QString, QString> tokens;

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
    // Sixteen connections fill the backlog, and go.
    constexpr int backlog = 64, flooders = 16;
    InProcessServer small("key", {}, backlog);
    for (int c = 0; c < flooders; ++c) {
        Connection flooder(small);
        for (int n = 0; n < backlog / flooders; ++n)
            flooder.Request(CreateAccount(FloodEmail(c * 100 + n), "password"));
    }

    // Were their work kept, it would fill the backlog still, and the newcomer's own requests would soon be the most.
    Connection next(small);
    for (int n = 0; n < backlog / 2; ++n) next.Request(CreateAccount(QString("next%1@x").arg(n), "password"));
    next.AwaitAnswers();
    EXPECT_THAT(OutcomesOf(next), testing::Each(testing::Eq("ok")));
    int made = 0;
    for (int n = 0; n < flooders * 100; ++n) {
        made += Outcome(next.Ask(SignIn(FloodEmail(n), "wrong"))) != "user-not-found";
    }
    EXPECT_EQ(made, 0) << "nobody holds their tokens";
}

/// Sends `waiting` requests of one kind, and another as each is answered.
class Flooder : public Connection {
public:
    Flooder(InProcessServer& server, std::function<QJsonObject()> next, int waiting)
        : Connection(server), next(std::move(next)) {
        for (int n = 0; n < waiting; ++n) Request(this->next());
    }

    void Send(const QByteArray& message) override {
        if (Outcome(Json::ParseObject(message)) == "server-busy") {
            ++refused;
            return;
        }
        ++done;
        // Once the reply has reached it. A refusal is not sent again at once, which would keep the event loop busy.
        if (!stopped) QMetaObject::invokeMethod(&timerOwner, [this] { Request(next()); }, Qt::QueuedConnection);
    }

    int done = 0;
    int refused = 0;
    bool stopped = false;

private:
    std::function<QJsonObject()> next;
    QObject timerOwner;
};

// A stranger keeps 250 requests waiting on each of its 20 connections, under the limit of 256, which is more than the
// backlog holds with one stranger, and much more with five.
TEST(PasswordFloods, RefuseTheFlooderAndServeAnHonestStudentWithinARound) {
    constexpr int connectionsEach = 20, waitingEach = 250;
    for (const int strangers : {1, 5}) {
        for (const QString kind : {"signIn", "reauthenticate", "createAccount"}) {
            SCOPED_TRACE(QString("%1 strangers by %2").arg(strangers).arg(kind).toStdString());
            InProcessServer server;
            Connection honest(server);
            EXPECT_EQ(Outcome(honest.Ask(CreateAccount("honest@x", "password"))), "ok");

            QList<std::function<QJsonObject()>> kinds;
            int made = 0;
            for (int s = 0; s < strangers; ++s) {
                const QString email = QString("stranger%1@x").arg(s);
                const QString token = honest.Ask(CreateAccount(email, "password"))["token"].toString();
                kinds.append([&made] { return CreateAccount(FloodEmail(++made), "password"); });
                if (kind == "signIn") kinds.last() = [=] { return SignIn(email, "password"); };
                if (kind == "reauthenticate") kinds.last() = [=] { return Reauthenticate(token, "password"); };
            }
            std::vector<std::unique_ptr<Flooder>> flood;
            for (const auto& next : kinds) {
                for (int c = 0; c < connectionsEach; ++c) {
                    flood.push_back(std::make_unique<Flooder>(server, next, waitingEach));
                }
            }
            const auto total = [&](int Flooder::* count) {
                int sum = 0;
                for (const auto& flooder : flood) sum += (*flooder).*count;
                return sum;
            };
            ASSERT_GT(total(&Flooder::refused), 0) << "the backlog is full";

            for (const QJsonObject& request :
                 {SignIn("honest@x", "password"), CreateAccount("newcomer@x", "password")}) {
                const int before = total(&Flooder::done);
                EXPECT_EQ(Outcome(honest.Ask(request)), "ok") << request["op"].toString();
                // What ran on the four threads or fewer, then at most one of each connection in this round, and what
                // the other threads finish meanwhile.
                EXPECT_LE(total(&Flooder::done) - before, int(flood.size()) + 8) << request["op"].toString();
            }
            for (const auto& flooder : flood) flooder->stopped = true;
        }
    }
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

// The greedy account has had its turn in this round and holds the lease; the other waits for the next round. A read
// that the greedy account sends on a spare connection and takes back by closing it must not give it a new turn.
TEST_F(Floods, OfLeasedReadsKeepTheirTurnsWhenAnAccountClosesAndReopensConnections) {
    const auto holder = Student("holder@x"), other = Student("other@x");
    auto greedy = Student("greedy@x");
    holder[0]->Request(GetWithLease(question));
    other[0]->Request(GetWithLease(question));
    greedy[0]->Request(GetWithLease(question));
    holder[0]->Request(Release({question}));
    ASSERT_EQ(other[0]->received.size(), 1);

    Connection* holding = other[0].get();
    for (int turn = 0; turn < 5; ++turn) {
        SCOPED_TRACE(turn);
        holding->received.clear();
        if (holding == other[0].get()) {
            other[0]->Request(GetWithLease(question));  // waits first
            other[0]->Request(Release({question}));
            ASSERT_EQ(greedy.back()->received.size(), 1) << "the greedy account's turn";
            greedy.back()->received.clear();
            other[0]->received.clear();
            holding = greedy.back().get();
        } else {
            Another("greedy@x")->Request(GetWithLease(question));  // and closes at once
            greedy.push_back(Another("greedy@x"));
            greedy.back()->Request(GetWithLease(question));
            holding->Request(Release({question}));
            ASSERT_EQ(other[0]->received.size(), 1) << "the read that waited first";
            EXPECT_EQ(greedy.back()->received.size(), 0);
            holding = other[0].get();
        }
    }
}

/// Takes each lease that it is given and never commits, but asks again at once.
class LeaseHog : public Connection {
public:
    using Connection::Connection;

    void Send(const QByteArray& message) override {
        Connection::Send(message);
        if (!Json::ParseObject(message).contains("document")) return;
        ++granted;
        QMetaObject::invokeMethod(&timerOwner, [this] { Request(GetWithLease(question)); }, Qt::QueuedConnection);
    }

    int granted = 0;

private:
    QObject timerOwner;
};

TEST_F(Floods, OfLeasesThatRunOutHoldAnHonestReadBackLittle) {
    std::vector<std::unique_ptr<LeaseHog>> hogs;
    for (int n = 0; n < 30; ++n) {
        const QString email = QString("hog%1@x").arg(n);
        Student(email);
        hogs.push_back(Another<LeaseHog>(email));
        hogs.back()->Request(GetWithLease(question));
    }
    const auto granted = [&] {
        int sum = 0;
        for (const auto& hog : hogs) sum += hog->granted;
        return sum;
    };
    const auto honest = Student("honest@x");

    // Behind thirty accounts that have yet to let a lease run out.
    QElapsedTimer clock;
    clock.start();
    honest[0]->Request(GetWithLease(question));
    honest[0]->AwaitAnswers();
    EXPECT_LT(clock.elapsed(), 5000) << "thirty seconds, were each lease a second";

    // Then the lease comes back to it next, whenever it commits in time.
    for (int transaction = 0; transaction < 3; ++transaction) {
        honest[0]->Request(Release({question}));
        const int before = granted();
        honest[0]->Request(GetWithLease(question));
        honest[0]->AwaitAnswers();
        EXPECT_LE(granted() - before, 1) << "the account whose turn the release began";
    }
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

// Two sign-ins with one token (a sender that tried again on a new connection), or a `signOut` that the new connection
// delivers before the old one delivers its sign-in: the token ends all the same.
TEST_F(Floods, ASignOutEndsItsTokenWhicheverSignInsCameBeforeOrAfterIt) {
    Connection old(server), again(server);
    again.Ask(CreateAccount("ada@x", "password"));
    enum Order { TwoSignInsThenTheSignOut, TheSignOutThenASignIn, TheSignOutThenAnAccount };
    for (const Order order : {TwoSignInsThenTheSignOut, TheSignOutThenASignIn, TheSignOutThenAnAccount}) {
        SCOPED_TRACE(order);
        const QString token = SignInToken::New();
        if (order == TwoSignInsThenTheSignOut) {
            old.Request(SignIn("ada@x", "password", token));
            again.Request(SignIn("ada@x", "password", token));
            again.Request(SignOut(token));
        } else {
            again.Request(SignOut(token));
            old.Request(order == TheSignOutThenASignIn ? SignIn("ada@x", "password", token)
                                                       : CreateAccount("bo@x", "password", token));
        }
        old.AwaitAnswers();
        again.AwaitAnswers();
        for (const QByteArray& reply : old.received + again.received) {
            EXPECT_NE(Json::ParseObject(reply).value("token"), token) << "no sign-in was made with it";
        }
        old.received.clear();
        again.received.clear();
        EXPECT_EQ(Outcome(again.Ask(Reload(token))), "unauthenticated");
    }
    EXPECT_EQ(Outcome(again.Ask(SignIn("bo@x", "password"))), "user-not-found");
}
