/*
 * Checks that listeners hear the present state and then the changes, also across dead connections,
 * a restarted server and a second server on the same database. Changes mostly go straight to a
 * server, past the listening device, so what it hears has to come through its listener. Callbacks
 * run while events are processed, which is why the tests wait for a state to show up before they
 * go on.
 */
#include "StoreTest.h"

using namespace std::chrono_literals;

namespace {

/// Follows a session's participants, and keeps each snapshot as "ada=10 bob=0".
struct Scoreboard {
    explicit Scoreboard(TestDevice& device)
        : registration(
              device.Document("gameSessions/s1").Collection("participants").Listen([this](const QuerySnapshot& all) {
                  QStringList rows;
                  for (const DocumentSnapshot& one : all) rows << Format("{0}={1}", one.Id(), one.Int("score"));
                  seen << rows.join(' ');
              })) {}

    // An empty collection shows as an empty text, so having heard nothing yet must be told apart
    // from it.
    [[nodiscard]] bool ComesToShow(const QString& text) {
        return ProcessEventsUntil([&] { return !seen.isEmpty() && seen.last() == text; });
    }

    // Comes before `registration` so that the list exists before Listen is called and outlives the
    // registration. As the callback holds `this`, a Scoreboard must stay where it was built.
    QStringList seen;
    ListenerRegistration registration;
};

class Listeners : public StoreTest {
protected:
    void SetScore(const QString& id, int score) {
        server.Set("gameSessions/s1/participants/" + id, {{"score", score}});
    }
};
RUN_ON_EACH_BACKEND(Listeners);

}  // namespace

TEST_P(Listeners, FollowADocumentFromMissingToDeletedUntilStopped) {
    QStringList seen;
    const DocumentReference session = device.Document("gameSessions/s1");
    ListenerRegistration registration = session.Listen([&](const DocumentSnapshot& snapshot) {
        seen << (snapshot.Exists() ? snapshot.Text("status") : "missing");
        // The callback stops its own registration, which is assigned only once Listen has
        // returned. This works because the first call comes later, as the empty `seen` below
        // shows.
        if (seen.size() == 3) registration.Stop();
    });
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(device.Store().IsBusy());

    ASSERT_TRUE(ProcessEventsUntil([&] { return seen.size() == 1; }));
    server.Set(session.Path(), {{"status", "lobby"}});
    ASSERT_TRUE(ProcessEventsUntil([&] { return seen.size() == 2; }));
    server.Delete(session.Path());
    ASSERT_TRUE(ProcessEventsUntil([&] { return seen.size() == 3; }));

    // Once the second listener has heard the next write, the first would have had its chance too,
    // so `seen` staying at three entries shows that Stop took effect.
    bool secondHasHeard = false;
    const auto second = session.Listen([&](const DocumentSnapshot& snapshot) { secondHasHeard = snapshot.Exists(); });
    server.Set(session.Path(), {{"status", "unheard"}});
    ASSERT_TRUE(ProcessEventsUntil([&] { return secondHasHeard; }));
    EXPECT_THAT(seen, testing::ElementsAre("missing", "lobby", "missing"));
}

TEST_P(Listeners, FollowACollectionInIdOrderWhileOnlyChangesTravel) {
    server.Set("gameSessions/s1/participants/bob", {{"score", 1}, {"bulk", QString(100'000, 'x')}});
    SetScore("dan", 2);
    Scoreboard board(device);
    ASSERT_TRUE(board.ComesToShow("bob=1 dan=2"));

    const qint64 bytesBefore = device.proxy.ReplyBytes();
    SetScore("cy", 3);
    SetScore("ada", 4);
    SetScore("cy", 5);
    server.Delete("gameSessions/s1/participants/dan");
    EXPECT_TRUE(board.ComesToShow("ada=4 bob=1 cy=5"));
    // Bob's unchanged record carries 100,000 characters, so this limit is there to catch it being
    // sent again along with the changes of others.
    EXPECT_LT(device.proxy.ReplyBytes() - bytesBefore, 10'000);
}

TEST_P(Listeners, CatchUpAfterStartingOfflineAndAfterARestartOfTheServer) {
    SetScore("ada", 1);
    device.proxy.Cut();
    Scoreboard board(device);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !device.Store().IsBusy(); }));
    device.proxy.Restore();
    ASSERT_TRUE(board.ComesToShow("ada=1"));

    device.proxy.Cut();
    server.Delete("gameSessions/s1/participants/ada");
    SetScore("bob", 2);
    device.proxy.Restore();
    ASSERT_TRUE(board.ComesToShow("bob=2"));

    server.Kill();
    server.Restart();
    // The device has to be back before the next write, and its return must not bring a snapshot of
    // its own: nothing has changed, so bob=2 may be listed just once.
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return !ErrorOf(Student().Get(Source::Server)) && !device.Store().IsBusy(); }));
    SetScore("bob", 3);
    ASSERT_TRUE(board.ComesToShow("bob=3"));
    EXPECT_THAT(board.seen, testing::ElementsAre("ada=1", "bob=2", "bob=3")) << "no snapshot without news";
}

TEST_P(Listeners, NoticeAConnectionThatDiedWithoutClosing) {
    StoreOptions options = QuickStoreOptions();
    options.heartbeatInterval = 300ms;
    TestDevice watchful(server.Url(), options);
    watchful.CreateAccount("bob@example.org");
    Scoreboard board(watchful);
    ASSERT_TRUE(board.ComesToShow(""));

    watchful.proxy.BlackHole();
    SetScore("ada", 1);
    const qint64 sent = watchful.proxy.RequestBytes();
    // The line is restored after the ping is lost, so the device has to notice the missing reply
    // and connect anew to hear ada=1.
    ASSERT_TRUE(ProcessEventsUntil([&] { return watchful.proxy.RequestBytes() > sent; })) << "a ping, which is lost";
    watchful.proxy.Restore();
    EXPECT_TRUE(board.ComesToShow("ada=1"));
}

TEST(ListenersOnPostgres, HearAWriteThroughAnotherServer) {
    const LogCapture log;
    TestServer first(Backend::PostgreSql);
    // Runs on the first server's database, so bob's write has to get from one server to the
    // listener of the other through PostgreSQL.
    TestServer second({.arguments = {"--database", first.Postgres().Url()}});
    TestDevice listening(first.Url());
    TestDevice writing(second.Url());
    listening.CreateAccount("ada@example.org");
    const QString uid = writing.CreateAccount("bob@example.org");
    first.Set("gameSessions/s1", {{"status", "lobby"}});
    Scoreboard board(listening);
    ASSERT_TRUE(board.ComesToShow(""));

    Await(writing.Document("gameSessions/s1/participants/" + uid).Set({{"uid", uid}, {"score", 7}}));
    EXPECT_TRUE(board.ComesToShow(uid + "=7"));
}
