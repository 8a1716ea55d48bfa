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

Future<> AppendOwnUid(TestDevice& device) {
    return device.Store().RunTransaction([question = device.Document("questions/q1"),
                                          uid = device.Auth().CurrentUid()](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(question);
        transaction.Update(question, {{"testCorrectList", stored.List("testCorrectList") << uid}});
    });
}

StoreOptions Patient() {
    StoreOptions options = QuickStoreOptions();
    options.commitPatience = 60s;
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

    std::list<TestDevice> classmates;
};
RUN_ON_EACH_BACKEND(Transactions);

}  // namespace

TEST_P(Transactions, AHundredStudentsOnOneListAreAllRecorded) {
    SeatClass(100);
    std::vector<Future<>> appends;
    Array uids;
    for (TestDevice& classmate : classmates) {
        appends.push_back(AppendOwnUid(classmate));
        uids << classmate.Auth().CurrentUid();
    }
    for (const Future<>& append : appends) Await(append);
    EXPECT_THAT(StoredList(), testing::UnorderedElementsAreArray(uids));
}

TEST_P(Transactions, RunAgainWhenWhatTheyReadHasChanged) {
    const Promise<> teacherHasWritten;
    int runs = 0;
    const Future<> doubling = device.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(Student());
        ++runs;
        co_await teacherHasWritten.GetFuture();
        transaction.Set(Student(), {{"coins", stored.Int("coins") * 2}});
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return runs == 1; }));
    server.Set(Student().Path(), {{"coins", 21}});
    teacherHasWritten.Resolve();
    Await(doubling);

    EXPECT_EQ(runs, 2);
    EXPECT_EQ(OnServer(Student())->value("coins"), 42);
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Int("coins"), 42);
}

TEST_P(Transactions, FailOfflineOrWithTheirFunctionAndComeAfterQueuedWrites) {
    device.proxy.Cut();
    EXPECT_EQ(ErrorOf(AddCoin(device.Store(), Student())), ErrorCode::NoConnection);
    Await(Student().Set({{"coins", 1}}));
    Await(Student().Set({{"coins", 10}}));
    EXPECT_EQ(ErrorOf(AddCoin(device.Store(), Student())), ErrorCode::NoConnection);

    device.proxy.Restore();
    Await(AddCoin(device.Store(), Student()));
    EXPECT_THROW(Await(device.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
                     const DocumentSnapshot stored = co_await transaction.Get(Student());
                     transaction.Delete(Student());
                     std::ignore = stored.Text("coins");
                 })),
                 WrongType);
    EXPECT_EQ(OnServer(Student()), (Fields{{"coins", 11}}));
}

TEST_P(Transactions, LearnTheOutcomeOfACommitWhoseReplyWasLost) {
    SeatClass(1);
    TestDevice& bob = classmates.front();
    const DocumentReference student = bob.Document("classes/7b/students/" + bob.Auth().CurrentUid());
    const Future<> addition = bob.Store().RunTransaction([&](StoreTransaction& transaction) -> Task<> {
        const DocumentSnapshot stored = co_await transaction.Get(student);
        transaction.Merge(student, {{"coins", stored.Int("coins") + 1}});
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
                EXPECT_EQ(failure.Code(), ErrorCode::NoConnection);
            }
        }
    };
    TaskScope scope;
    for (TestDevice& classmate : classmates) scope.Start(work(classmate));
    ASSERT_TRUE(ProcessEventsUntil([&] { return total >= 30; }));
    server.Kill();
    server.Restart();
    ASSERT_TRUE(ProcessEventsUntil([&] { return scope.IsIdle(); }));

    Array everyRound;
    for (int round = 0; round < rounds; ++round) everyRound << round;
    const Array stored = StoredList();
    for (TestDevice& classmate : classmates) {
        const QString id = classmate.Auth().CurrentUid();
        EXPECT_EQ(stored.count(Value(id)), acknowledged[id]);
        EXPECT_TRUE(ProcessEventsUntil(
            [&] { return server.Get("classes/7b/students/" + id)->value("rounds") == Value(everyRound); }));
    }
}
