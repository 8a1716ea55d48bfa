/*
 * Checks that a transaction takes effect once or not at all, however often its function runs:
 * among rivals, on a failing line, after a lost reply and over the kill of a server. Several tests
 * use AppendOwnUid, a plain read, append and write, so a repeated commit leaves a uid twice in the
 * list and a commit on an old read loses somebody else's. Faults are placed by acting from inside
 * the function, by a promise that it awaits, or by watching the log for a lost connection.
 */
#include <list>

#include "StoreTest.h"

using namespace std::chrono_literals;

namespace {

Future<> AddCoin(DocumentStore& store, const DocumentReference& student) {
    return store.RunTransaction([student](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(student);
        transaction.Merge(student, {{"coins", stored.Int("coins") + 1}});
    });
}

/// As answer tracking does. `beforeCommit` runs between the transaction's read and its commit.
Future<> AppendOwnUid(TestDevice& device, std::function<void()> beforeCommit = {}) {
    return device.Store().RunTransaction([question = device.Document("questions/q1"), uid = device.Auth().CurrentUid(),
                                          beforeCommit](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(question);
        // The list is empty when the field is missing. Unlike ArrayUnion, << adds a uid that is
        // already there, and the tests rely on that to see a second commit.
        transaction.Update(question, {{"testCorrectList", stored.List("testCorrectList") << uid}});
        if (beforeCommit) beforeCommit();
    });
}

StoreOptions Patient() {
    StoreOptions options = QuickStoreOptions();
    options.commitPatience = 60s;
    options.reconnectPatience = 60s;
    return options;
}

class Transactions : public StoreTest {
protected:
    Transactions() { server.Set("questions/q1", {{"question", "What is 1 + 1?"}}); }

    void SeatClass(int size) {
        std::vector<Future<AuthUser>> accounts;
        for (int seat = 0; seat < size; ++seat) {
            AuthService& auth = classmates.emplace_back(server.Url(), Patient()).Auth();
            accounts.push_back(auth.CreateAccount(Format("student{0}@example.org", seat), TestDevice::password));
        }
        for (const auto& account : accounts) Await(account);
    }

    [[nodiscard]] Array StoredList() { return server.Get("questions/q1")->value("testCorrectList").AsArray(); }

    // A list, because the tests keep references to devices, and adding to a list does not move the
    // elements that are already there.
    std::list<TestDevice> classmates;
};
RUN_ON_EACH_BACKEND(Transactions);

}  // namespace

TEST_P(Transactions, AHundredStudentsOnOneListAreAllRecorded) {
    SeatClass(100);
    std::vector<Future<>> appends;
    Array uids;
    for (TestDevice& classmate : classmates) {
        // All hundred compete for the same list. If a conflict means that somebody else's commit
        // came first, the last of them loses 99 times at most, which still fits the 100 runs that
        // a later test counts.
        appends.push_back(AppendOwnUid(classmate));
        uids << classmate.Auth().CurrentUid();
    }
    for (const Future<>& append : appends) Await(append);
    EXPECT_THAT(StoredList(), testing::UnorderedElementsAreArray(uids));
}

TEST_P(Transactions, RunAgainWhenWhatTheyReadHasChanged) {
    // Holds the first run between its read and its commit. It is resolved by the time the second
    // run gets there, so that one goes straight through.
    const Promise<> teacherHasWritten;
    int runs = 0;
    const Future<> doubling = device.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(Student());
        ++runs;
        co_await teacherHasWritten.GetFuture();
        transaction.Set(Student(), {{"coins", stored.Int("coins") * 2}});
    });
    // The write below must come after the read. The first run read no document and would set 0 * 2
    // = 0; its commit is refused, and the second run reads 21 and sets 42.
    ASSERT_TRUE(ProcessEventsUntil([&] { return runs == 1; }));
    server.Set(Student().Path(), {{"coins", 21}});
    teacherHasWritten.Resolve();
    Await(doubling);

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(OnServer(Student())->value("coins"), 42);
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Int("coins"), 42);
}

TEST_P(Transactions, GiveUpWithTheConflictWhenWhatTheyReadKeepsChanging) {
    int runs = 0;
    const Future<> doomed = device.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(Student());
        // Run n finds n - 1 coins, or no document at first, and this line makes them n before the
        // commit, so each commit conflicts. After the hundredth run the store gives up, with 100
        // left on the server.
        server.Set(Student().Path(), {{"coins", ++runs}});
        transaction.Merge(Student(), {{"coins", stored.Int("coins") + 1}});
    });
    EXPECT_EQ(ErrorOf(doomed), ErrorCode::Conflict);
    EXPECT_EQ(runs, 100);
    EXPECT_EQ(OnServer(Student()), (Fields{{"coins", 100}}));
}

TEST_P(Transactions, FailOfflineOrWithTheirFunctionAndComeAfterQueuedWrites) {
    device.proxy.Cut();
    EXPECT_EQ(ErrorOf(AddCoin(device.Store(), Student())), ErrorCode::NoConnection);
    Await(Student().Set({{"coins", 1}}));
    Await(Student().Set({{"coins", 10}}));
    EXPECT_EQ(ErrorOf(AddCoin(device.Store(), Student())), ErrorCode::NoConnection);

    device.proxy.Restore();
    // Both queued writes must be through first: 10 + 1 gives 11. If the addition overtook them,
    // the 1 and the 10 would overwrite it.
    Await(AddCoin(device.Store(), Student()));
    EXPECT_THROW(Await(device.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
                     const DocumentSnapshot stored = co_await transaction.Get(Student());
                     // The deletion asked for here must be dropped, as Text throws WrongType on a
                     // number and the function ends before the commit. The coins stay at 11.
                     transaction.Delete(Student());
                     std::ignore = stored.Text("coins");
                 })),
                 WrongType);
    EXPECT_EQ(OnServer(Student()), (Fields{{"coins", 11}}));
}

TEST_P(Transactions, WaitForTheNextConnectionWhenTheLineDropsAndAreAppliedOnce) {
    StoreOptions options = Patient();
    // So that a black hole is found out in a second.
    options.heartbeatInterval = 300ms;
    TestDevice& bob = classmates.emplace_back(server.Url(), options);
    const QString bobsUid = bob.CreateAccount("bob@example.org");
    const DocumentReference student = bob.Document("classes/7b/students/" + bobsUid);

    // `start` sets the fault and then begins the transaction. For the commit the fault is set from
    // beforeCommit instead, so that the read still gets its reply.
    struct Case {
        const char* lost;
        std::function<Future<>()> start;
    };
    const std::vector<Case> cases{
        {"the reply to a write queued before it",
         [&] {
             bob.proxy.DropReplies();
             std::ignore = student.Merge({{"coins", 1}});
             return AppendOwnUid(bob);
         }},
        {"the reply to its read",
         [&] {
             bob.proxy.DropReplies();
             return AppendOwnUid(bob);
         }},
        {"everything, in a black hole",
         [&] {
             bob.proxy.BlackHole();
             return AppendOwnUid(bob);
         }},
        {"the reply to its commit", [&] { return AppendOwnUid(bob, [&] { bob.proxy.DropReplies(); }); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        server.Set("questions/q1", {});
        const int drops = log.Count("Lost the connection");
        const Future<> append = c.start();
        // The line is restored after the device has given up the connection, so that the reply is
        // truly lost. The log still has the losses of earlier cases, hence the comparison with the
        // count from before.
        ASSERT_TRUE(ProcessEventsUntil([&] { return log.Count("Lost the connection") > drops; }));
        bob.proxy.Restore();
        EXPECT_EQ(ErrorOf(append), std::nullopt);
        EXPECT_EQ(StoredList(), Array{bobsUid});
    }
    EXPECT_EQ(OnServer(student), (Fields{{"coins", 1}}));
}

TEST_P(Transactions, FailAtOnceWithoutANetworkAndInTheEndOnALineThatStaysDown) {
    TestDevice& bob = classmates.emplace_back(server.Url(), Patient());
    bob.CreateAccount("bob@example.org");
    bob.network.SetReachable(false);
    const Future<> append = AppendOwnUid(bob);
    // Five seconds are far below the 60 of Patient(): without a network there is no waiting for
    // the line.
    EXPECT_TRUE(ProcessEventsUntil([&] { return append.IsDone(); }, 5s)) << "its patience is a minute";
    EXPECT_EQ(ErrorOf(append), ErrorCode::NoConnection);

    AwaitQueueSent();
    for (const auto fault : {&FaultProxy::DropReplies, &FaultProxy::Cut}) {
        SCOPED_TRACE(fault == &FaultProxy::Cut ? "a cut line" : "dropped replies");
        (device.proxy.*fault)();
        // `device` has its default options, not Patient(), and gives up while the fault lasts.
        // With dropped replies the read gets no answer, so the function does not reach its commit.
        EXPECT_EQ(ErrorOf(AppendOwnUid(device)), ErrorCode::NoConnection);
        device.proxy.Restore();
    }
    AwaitQueueSent();
    EXPECT_FALSE(server.Get("questions/q1")->contains("testCorrectList"));
}

TEST_P(Transactions, BegunWhileTheLineIsDownRunOnTheNextConnection) {
    TestDevice& bob = classmates.emplace_back(server.Url(), Patient());
    const QString bobsUid = bob.CreateAccount("bob@example.org");
    const int drops = log.Count("Lost the connection");
    bob.proxy.Cut();
    ASSERT_TRUE(ProcessEventsUntil([&] { return log.Count("Lost the connection") > drops; }));
    const int refused = bob.proxy.RefusedConnections();
    const Future<> append = AppendOwnUid(bob);
    // At least three further attempts to connect have been refused by then, and the transaction
    // must still be waiting.
    ASSERT_TRUE(ProcessEventsUntil([&] { return bob.proxy.RefusedConnections() > refused + 2; }));
    EXPECT_FALSE(append.IsDone());
    bob.proxy.Restore();
    EXPECT_EQ(ErrorOf(append), std::nullopt);
    EXPECT_EQ(StoredList(), Array{bobsUid});
}

TEST_P(Transactions, KeepTheirWholeBudgetOfConflictsAfterALongWaitForTheLine) {
    TestDevice& bob = classmates.emplace_back(server.Url(), Patient());
    const QString bobsUid = bob.CreateAccount("bob@example.org");
    const DocumentReference question = bob.Document("questions/q1");
    // The line comes back on the attempt that would have been the last but one, had every attempt counted.
    constexpr int attemptsWhileDown = 99;
    int runs = 0;
    std::optional<Promise<>> teacherHasWritten;
    bob.proxy.Cut();
    const Future<> done = bob.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
        if (++runs == attemptsWhileDown) bob.proxy.Restore();
        const DocumentSnapshot stored = co_await transaction.Get(question);
        // Runs 99 and 100 get their read and are held here for a conflict; run 101 passes. The
        // first 98 end at the read, as the line is down, and must not count towards the limit of
        // 100, or run 101 would not come.
        if (runs < attemptsWhileDown + 2) {
            teacherHasWritten.emplace();
            co_await teacherHasWritten->GetFuture();
        }
        transaction.Update(question, {{"testCorrectList", stored.List("testCorrectList") << bobsUid}});
    });
    for (int conflict = 0; conflict < 2; ++conflict) {
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return done.IsDone() || (teacherHasWritten && !teacherHasWritten->GetFuture().IsDone()); }));
        ASSERT_FALSE(done.IsDone()) << "it ended after " << runs << " runs with "
                                    << testing::PrintToString(ErrorOf(done));
        server.Set("questions/q1", {{"question", Format("What is {0} + 1?", conflict)}});
        teacherHasWritten->Resolve();
    }
    EXPECT_EQ(ErrorOf(done), std::nullopt);
    EXPECT_EQ(runs, attemptsWhileDown + 2);
    EXPECT_EQ(StoredList(), Array{bobsUid});
}

TEST_P(Transactions, LearnTheOutcomeOfACommitWhoseReplyWasLost) {
    SeatClass(1);
    TestDevice& bob = classmates.front();
    const DocumentReference student = bob.Document("classes/7b/students/" + bob.Auth().CurrentUid());
    const Future<> addition = bob.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(student);
        transaction.Merge(student, {{"coins", stored.Int("coins") + 1}});
        // The read has had its reply by now, so what gets lost is the reply to the commit. The
        // device cannot tell at first whether the commit counted, and adding the coin again would
        // give 2.
        bob.proxy.DropReplies();
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return log.Count("Lost the connection") > 0; }));
    EXPECT_FALSE(addition.IsDone());
    bob.proxy.Restore();
    Await(addition);
    EXPECT_EQ(OnServer(student)->value("coins"), 1);
}

TEST_P(Transactions, AKilledServerLosesNothingAcknowledgedAndRepeatsNothing) {
    SeatClass(10);
    constexpr int rounds = 15;
    QMap<QString, int> acknowledged;
    int total = 0;
    // The coroutines use the captures of this lambda after the call has returned, so `work` has to
    // outlive them; it does, being declared before `scope`.
    const auto work = [&](TestDevice& classmate) -> Task<> {
        const QString id = classmate.Auth().CurrentUid();
        const DocumentReference student = classmate.Document("classes/7b/students/" + id);
        for (int round = 0; round < rounds; ++round) {
            co_await student.Merge({{"rounds", Value::ArrayUnion({round})}});
            try {
                co_await AppendOwnUid(classmate);
                ++acknowledged[id];
                ++total;
            } catch (const StoreFailure& failure) {
                // A failed append is not counted as acknowledged, so the comparison below also
                // demands that it has not been stored.
                EXPECT_EQ(failure.Code(), ErrorCode::NoConnection);
            }
        }
    };
    TaskScope scope;
    for (TestDevice& classmate : classmates) scope.Start(work(classmate));
    // With 30 of at most 150 appends done, the kill strikes amid the work.
    ASSERT_TRUE(ProcessEventsUntil([&] { return total >= 30; }));
    server.Kill();
    server.Restart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return scope.IsIdle(); }));

    Array everyRound;
    for (int round = 0; round < rounds; ++round) everyRound << round;
    const Array stored = StoredList();
    for (TestDevice& classmate : classmates) {
        const QString id = classmate.Auth().CurrentUid();
        SCOPED_TRACE(id);
        EXPECT_EQ(stored.count(Value(id)), acknowledged[id]);
        // A write can succeed while it is still queued, so the last ones may be on their way.
        // ArrayUnion keeps a round that is sent twice from being listed twice.
        EXPECT_TRUE(ProcessEventsUntil(
            [&] { return server.Get("classes/7b/students/" + id)->value("rounds") == Value(everyRound); }));
    }
}
