/*
 * Checks what becomes of writes that cannot reach the server yet: they are stored on the device,
 * show in its reads and are to arrive later, once and in order. A test breaks the line through
 * `device.proxy` or `device.network`, writes, often restarts the client on the same data folder,
 * mends the line and compares the server with the cache. `DepartedQueues` does this for an account
 * that has signed out, whose queue goes on under a sign-in kept in a file. While the line is cut,
 * an awaited write completes once it is queued.
 */
#include <QDir>
#include <QProcess>

#include "StoreTest.h"
#include "support/FullDisk.h"

using QueuedWrites = StoreTest;
RUN_ON_EACH_BACKEND(QueuedWrites);

TEST_P(QueuedWrites, ShowAtOnceAndGoOutInOrderByThemselvesAfterARestart) {
    Await(Student().Set({{"name", "Ada"}}));
    device.proxy.Cut();
    for (int step = 1; step <= 3; ++step) {
        Await(Student().Update({{"last", step}, {"steps", Value::ArrayUnion({step})}}));
        device.Restart();
    }
    const Fields expected{{"name", "Ada"}, {"last", 3}, {"steps", Array{1, 2, 3}}};
    EXPECT_EQ(Await(Student().Get()).AllFields(), expected);
    // Writes that wait for a connection do not count as busy, so an idle store is no proof that
    // the queue has been sent.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !device.Store().IsBusy(); }));

    device.proxy.Restore();
    device.Restart();
    EXPECT_TRUE(ProcessEventsUntil([&] { return OnServer(Student()) == expected; }));
}

// What the device knows decides what an offline update shows. A document read before takes the
// change, one read as missing stays missing, one never read stays unknown, and one made by a
// queued merge can be built on: score 2, then score 2 with total 3.
TEST_P(QueuedWrites, ShowOfflineOnWhatIsKnownAndLeaveADocumentNeverReadUnknown) {
    const DocumentReference read = History().Document("read");
    const DocumentReference readAsMissing = History().Document("missing");
    const DocumentReference neverRead = History().Document("unseen");
    const DocumentReference made = History().Document("made");
    server.Set(read.Path(), {{"score", 1}});
    server.Set(neverRead.Path(), {{"score", 1}});
    Await(read.Get());
    Await(readAsMissing.Get());

    device.proxy.Cut();
    for (const DocumentReference& document : {read, readAsMissing, neverRead}) Await(document.Update({{"score", 2}}));
    Await(made.Merge({{"score", 2}}));
    Await(made.Update({{"total", 3}}));
    for (const char* when : {"queued", "after a restart"}) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Await(read.Get()).AllFields(), (Fields{{"score", 2}}));
        EXPECT_FALSE(Await(readAsMissing.Get()).Exists()) << "the server will refuse the update";
        EXPECT_EQ(ErrorOf(neverRead.Get()), ErrorCode::NoConnection) << "its other fields are not known";
        EXPECT_EQ(ErrorOf(neverRead.Get(Source::Cache)), ErrorCode::NotFound);
        EXPECT_EQ(Await(made.Get()).AllFields(), (Fields{{"score", 2}, {"total", 3}}));
        device.Restart();
    }
}

// Held replies let the server apply the write while the client does not hear of it. The client
// then has to send it again, and the repeat must have no effect, or "Ada" would overwrite the
// teacher's correction.
TEST_P(QueuedWrites, AreNotAppliedAgainAfterALostAcknowledgement) {
    // Nothing else may be on its way, or the held bytes could be the answer to another request.
    AwaitQueueSent();
    device.proxy.HoldReplies();
    const Future<> write = Student().Set({{"name", "Ada"}});
    ASSERT_TRUE(ProcessEventsUntil([&] { return device.proxy.HeldBytes() > 0; }));
    EXPECT_TRUE(device.Store().IsBusy());
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Text("name"), "Ada");
    device.proxy.Cut();
    Await(write);

    server.Set(Student().Path(), {{"name", "Corrected by the teacher"}});
    device.proxy.Restore();
    AwaitQueueSent();
    EXPECT_EQ(OnServer(Student())->value("name"), "Corrected by the teacher");
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Text("name"), "Corrected by the teacher");
}

// An increment makes a repeat visible in the sum: with the 5 applied a second time, the server
// would end at 100 + 5 - 30 = 75 and not at 70.
TEST_P(QueuedWrites, AddToWhatTheServerHoldsOnceAlsoAfterALostAcknowledgement) {
    server.Set(Student().Path(), {{"coins", 10}});
    Await(Student().Get());
    AwaitQueueSent();
    device.proxy.HoldReplies();
    const Future<> write = Student().Update({{"coins", Value::Increment(5)}});
    ASSERT_TRUE(ProcessEventsUntil([&] { return device.proxy.HeldBytes() > 0; }));
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Int("coins"), 15);
    device.proxy.Cut();
    Await(write);

    // Another device's change, which the sum keeps.
    server.Set(Student().Path(), {{"coins", 100}});
    Await(Student().Update({{"coins", Value::Increment(-30)}}));
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Int("coins"), 0) << "10 + 5 - 30, as far as this device knows";
    device.proxy.Restore();
    AwaitQueueSent();
    EXPECT_EQ(OnServer(Student())->value("coins"), 70) << "100 - 30: the first was applied before the teacher's 100";
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Int("coins"), 70);
}

// The class record is read first so that the cache has the server's value to go back to. The
// student's own write stands behind the refused one in the queue and must still arrive.
TEST_P(QueuedWrites, ARefusedOneIsLoggedLeavesTheCacheAndHoldsNothingUp) {
    const DocumentReference classRecord = device.Document("classes/7b");
    Await(classRecord.Get());
    device.proxy.Cut();
    Await(classRecord.Merge({{"classCode", "MINE"}}));
    Await(Student().Set({{"coins", 1}}));
    EXPECT_EQ(Await(classRecord.Get()).Text("classCode"), "MINE");

    device.proxy.Restore();
    AwaitQueueSent();
    EXPECT_EQ(log.Lines(Log::Level::Error).filter("refused the queued write of classes/7b").size(), 1);
    EXPECT_EQ(Await(classRecord.Get(Source::Cache)).Text("classCode"), "CODE7B");
    EXPECT_TRUE(OnServer(Student()));
}

/// The sign-ins that the device keeps for the queues of accounts that have signed out.
class DepartedQueues : public StoreTest {
protected:
    [[nodiscard]] QFileInfoList KeptSignIns() const {
        return QDir(device.folder.filePath("store")).entryInfoList({"departed-*.json"});
    }
    /// Whether the server still takes the token that the device keeps for Ada.
    [[nodiscard]] bool TakesAdasKeptToken() {
        const auto kept = RememberedSignIn::Read(StoreNotes(), KeptSignIns().value(0).fileName());
        return kept && Takes(kept->token);
    }
    // Leaves Ada signed out with two writes queued, coins and then xp, and the line still cut, so
    // the caller has to restore it. The merge is still unfinished at the sign-out, which must not
    // lose it.
    void SignOutWithAWriteQueued() {
        device.proxy.Cut();
        Await(Student().Set({{"coins", 1}}));
        const Future<> written = Student().Merge({{"xp", 2}});
        device.Auth().SignOut();
        Await(written);
        // Made after the sign-out, it speaks for nobody.
        EXPECT_EQ(ErrorOf(device.Store().Collection("activity_logs").NewDocument().Set({})), ErrorCode::NoConnection);
    }
};
RUN_ON_EACH_BACKEND(DepartedQueues);

TEST_P(DepartedQueues, ReachTheServerUnderTheirOwnSignInWhichThenEnds) {
    const DocumentReference queuedAsAda = Student();
    SignOutWithAWriteQueued();
    ASSERT_EQ(KeptSignIns().size(), 1);
    EXPECT_EQ(KeptSignIns()[0].permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(TakesAdasKeptToken());

    device.proxy.Restore();
    const QString bob = device.CreateAccount("bob@example.org");
    // Still held on to, the reference lets the queue wait for what it may write yet.
    Await(queuedAsAda.Merge({{"name", "Ada"}}));
    const Fields expected{{"coins", 1}, {"xp", 2}, {"name", "Ada"}};
    EXPECT_TRUE(ProcessEventsUntil([&] { return OnServer(Student()) == expected; }));
    // The queue has been sent, but the reference could still write, so the sign-in stays.
    EXPECT_EQ(KeptSignIns().size(), 1);
    EXPECT_FALSE(OnServer(device.Document("classes/7b/students/" + bob)));
    EXPECT_THAT(log.Lines(Log::Level::Error), testing::IsEmpty());
}

// The optional lets the test choose when the reference goes. Two things must hold before the kept
// sign-in ends: its queue has been sent, and no reference that acts for the account is left.
TEST_P(DepartedQueues, EndTheirSignInOnceNoWorkOfTheAccountIsLeft) {
    std::optional<DocumentReference> queuedAsAda = Student();
    SignOutWithAWriteQueued();
    device.proxy.Restore();
    EXPECT_TRUE(ProcessEventsUntil([&] { return OnServer(Student()).has_value(); }));
    ASSERT_TRUE(TakesAdasKeptToken()) << "the reference may still write";
    const QString keptFile = KeptSignIns().value(0).filePath();
    // Read while the file still exists, since the token is tried again after it has gone.
    const auto kept = RememberedSignIn::Read(StoreNotes(), QFileInfo(keptFile).fileName());

    queuedAsAda.reset();
    EXPECT_TRUE(ProcessEventsUntil([&] { return KeptSignIns().isEmpty(); }));
    ServerConnection probe(server.Url(), device.network, QuickStoreOptions());
    probe.SetToken(kept->token);
    EXPECT_TRUE(ProcessEventsUntil([&] {
        return ErrorOf<ProtocolError>(probe.Request(Requests::Get(DocumentPath::Parse(Student().Path())))) ==
               ErrorCode::Unauthenticated;
    }));
}

TEST_P(DepartedQueues, AreTakenUpAgainAtTheNextStart) {
    SignOutWithAWriteQueued();
    // The line is still cut, so the new client has to find both the queue and its sign-in on disk.
    device.Restart();
    EXPECT_EQ(KeptSignIns().size(), 1);
    device.proxy.Restore();
    EXPECT_TRUE(ProcessEventsUntil([&] { return OnServer(Student()) == Fields{{"coins", 1}, {"xp", 2}}; }));
    EXPECT_TRUE(ProcessEventsUntil([&] { return KeptSignIns().isEmpty(); }));
    EXPECT_FALSE(device.Auth().CurrentUser()) << "the kept sign-in is for the queue alone";
}

TEST_P(DepartedQueues, AreGivenUpWhenTheServerRefusesTheirSignIn) {
    SignOutWithAWriteQueued();
    server.SetDisabled("ada@example.org", true);
    device.proxy.Restore();
    EXPECT_TRUE(ProcessEventsUntil([&] { return KeptSignIns().isEmpty(); }));
    EXPECT_EQ(log.Lines(Log::Level::Error).filter("2 queued writes of it are given up").size(), 1);

    // What was given up does not come back when the account can sign in again.
    server.SetDisabled("ada@example.org", false);
    Await(device.Auth().SignIn("ada@example.org", TestDevice::password));
    AwaitQueueSent();
    EXPECT_FALSE(OnServer(Student()));
}

TEST_P(DepartedQueues, ComeBackWithTheirAccountWhenItSignsInAgain) {
    SignOutWithAWriteQueued();
    device.proxy.Restore();
    Await(device.Auth().SignIn("ada@example.org", TestDevice::password));
    EXPECT_TRUE(KeptSignIns().isEmpty());
    AwaitQueueSent();
    EXPECT_EQ(OnServer(Student()), (Fields{{"coins", 1}, {"xp", 2}}));
    EXPECT_EQ(Await(Student().Get(Source::Cache)).Int("xp"), 2);
}

TEST_P(DepartedQueues, EndTheirKeptSignInWhenTheAccountTakesItsQueueBackAlsoOnALineThatFailsThen) {
    // Held through the new sign-in, the reference keeps the old one from ending by itself once the
    // writes are sent.
    std::optional<DocumentReference> queuedAsAda = Student();
    SignOutWithAWriteQueued();
    const QString kept = RememberedSignIn::Read(StoreNotes(), KeptSignIns().value(0).fileName()).value().token;
    device.proxy.Restore();
    EXPECT_TRUE(ProcessEventsUntil([&] { return OnServer(Student()) == Fields{{"coins", 1}, {"xp", 2}}; }));
    Await(device.Document("classes/7b").Get());

    // The sign-in's answer comes when the device has just lost its network.
    device.proxy.HoldReplies();
    const Future<AuthUser> signedIn = device.Auth().SignIn("ada@example.org", TestDevice::password);
    ASSERT_TRUE(ProcessEventsUntil([&] { return device.proxy.HeldBytes() > 0; }));
    // The order matters: the device must take its network for lost before `Restore` lets the held
    // answer through.
    device.network.SetReachable(false);
    device.proxy.Restore();
    Await(signedIn);
    EXPECT_TRUE(KeptSignIns().isEmpty());
    // The file goes with the sign-in, but the server can be told to end the old token only once
    // the network is back.
    EXPECT_TRUE(Takes(kept));

    device.network.SetReachable(true);
    EXPECT_TRUE(ProcessEventsUntil([&] { return !Takes(kept); }));
    EXPECT_TRUE(Takes(RememberedSignIn::Read(StoreNotes(), RememberedSignIn::currentNote)->token));
    queuedAsAda.reset();
    EXPECT_EQ(Await(Student().Get(Source::Server)).AllFields(), (Fields{{"coins", 1}, {"xp", 2}}));
}

// Neither write is awaited and the black hole keeps both from the server, so the restart comes
// while they are unfinished. They have to be on disk before the old client is gone.
TEST_P(QueuedWrites, OutliveAQuitThatDidNotWaitForThem) {
    device.proxy.BlackHole();
    Student().Set({{"coins", 1}});
    Student().Merge({{"xp", 2}});
    device.Restart();
    device.proxy.Restore();
    AwaitQueueSent();
    EXPECT_EQ(OnServer(Student()), (Fields{{"coins", 1}, {"xp", 2}}));
}

// A write that cannot be stored must fail and leave no trace: the cache stays at 1, and the 2 does
// not go out with the later merge.
TEST_P(QueuedWrites, FailOnAFullDisk) {
    device.network.SetReachable(false);
    Await(Student().Set({{"coins", 1}}));
    OnAFullDisk([&] { EXPECT_EQ(ErrorOf(Student().Merge({{"coins", 2}})), ErrorCode::StorageFailed); });
    EXPECT_EQ(Await(Student().Get()).Int("coins"), 1);

    Await(Student().Merge({{"xp", 3}}));
    device.Restart();
    device.network.SetReachable(true);
    AwaitQueueSent();
    EXPECT_EQ(OnServer(Student()), (Fields{{"coins", 1}, {"xp", 3}}));
}

// The writing is done by another process, which can be killed without a chance to tidy up. It
// works on this device's data folder, so the device quits first.
TEST_P(QueuedWrites, AKilledClientLosesNothingCompletedAndRepeatsNothing) {
    const QString history = History().Path();
    device.Quit();
    QProcess writer;
    writer.start(TAVIMO_BUILD_DIR "/bin/endless_writer", {device.proxy.Url().toString(), device.folder.path()});
    int completed = 0;
    const auto completes = [&](int more) {
        // `goal` is fixed at the call. The numbers run from 1 without a gap, so the last one read
        // is also the count of completed writes.
        return ProcessEventsUntil([&, goal = completed + more] {
            while (writer.canReadLine()) completed = writer.readLine().trimmed().toInt();
            return completed >= goal;
        });
    };
    // Some acknowledged, then one that is applied without the client hearing of it, then some queued behind that.
    ASSERT_TRUE(completes(10));
    device.proxy.HoldReplies();
    ASSERT_TRUE(ProcessEventsUntil([&] { return device.proxy.HeldBytes() > 0; }));
    device.proxy.Cut();
    ASSERT_TRUE(completes(30));
    writer.kill();
    writer.waitForFinished();
    // Reads what the writer had still printed before the kill; the goal itself is already met.
    ASSERT_TRUE(completes(0));

    // A repeat would wipe the teacher's mark.
    const auto record = [&](int number) { return history + "/w" + QString::number(number); };
    int applied = 0;
    while (server.Get(record(applied + 1))) server.Set(record(++applied), {{"marked", true}});
    ASSERT_LT(applied, completed);

    device.proxy.Restore();
    device.Restart();
    AwaitQueueSent();
    // With 12 applied and 45 completed, w1 to w12 keep their mark and w13 to w45 arrive with their
    // numbers. A write past `completed` may or may not have been stored when the kill came, so
    // none is checked.
    for (int number = 1; number <= completed; ++number) {
        EXPECT_EQ(server.Get(record(number)),
                  number <= applied ? (Fields{{"marked", true}}) : (Fields{{"number", number}}))
            << record(number);
    }
}

TEST(QueuedWritesOnPostgres, OutlastAnOutageOfTheServersDatabase) {
    const LogCapture log;
    TestServer server(Backend::PostgreSql);
    TestDevice device(server.Url());
    const DocumentReference student = device.Document("classes/7b/students/" + device.CreateAccount("ada@example.org"));
    server.Set("classes/7b", {});
    device.proxy.Cut();
    Await(student.Set({{"coins", 1}}));

    server.Postgres().Stop();
    // The line comes back only after the database has stopped, so the queue first meets a server
    // that has no database.
    device.proxy.Restore();
    EXPECT_TRUE(ErrorOf(student.Get(Source::Server)));
    server.Postgres().Start();
    // An idle store alone could mean a queue that waits for a connection, so a read from the
    // server has to succeed as well.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !ErrorOf(student.Get(Source::Server)) && !device.Store().IsBusy(); }));
    EXPECT_TRUE(device.Auth().CurrentUser());
    EXPECT_EQ(server.Get(student.Path()), (Fields{{"coins", 1}}));
}
