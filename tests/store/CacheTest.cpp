/*
 * Pins down what a device can still read when the server is not asked or not there. The TEST_P
 * tests fill the cache through the store by reads, listeners and writes, then cut the line,
 * restart the device or ask for Source::Cache. What a test reads beforehand decides what the cache
 * may answer later, so the early reads are not mere set-up. The two CacheFile tests need no
 * server: they hand versioned states to a DocumentCache and check which one wins.
 */
#include <QDir>

#include "StoreTest.h"
#include "store/DocumentCache.h"

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;

using Cache = StoreTest;
RUN_ON_EACH_BACKEND(Cache);

// The answer that a document is missing is kept like any other: offline, classes/gone still reads
// as not existing, while classes/unseen, about which the server was not asked, fails with
// NoConnection instead of passing for missing.
TEST_P(Cache, AnswersOfflineAfterARestartForWhatWasReadAndNothingElse) {
    Await(device.Document("classes/7b").Get());
    Await(device.Document("classes/gone").Get());
    device.proxy.Cut();
    device.Restart();

    EXPECT_EQ(Await(device.Document("classes/7b").Get()).Text("classCode"), "CODE7B");
    EXPECT_FALSE(Await(device.Document("classes/gone").Get()).Exists());
    EXPECT_EQ(ErrorOf(device.Document("classes/unseen").Get()), ErrorCode::NoConnection);
    EXPECT_EQ(ErrorOf(device.Document("classes/7b").Get(Source::Server)), ErrorCode::NoConnection);
    EXPECT_EQ(ErrorOf(device.Store().Collection("classes").Get()), ErrorCode::NoConnection) << "only a chance part";
}

TEST_P(Cache, HoldsWhatTheListenersHaveHeard) {
    const DocumentReference session = device.Document("gameSessions/s1");
    const CollectionReference players = session.Collection("participants");
    server.Set(session.Path(), {{"status", "lobby"}});
    server.Set(players.Document("bob").Path(), {{"score", 1}});
    server.Set(players.Document("dan").Path(), {{"score", 2}});
    // These reads put lobby, bob=1 and dan=2 into the cache, so that the listeners have outdated
    // entries to correct, among them dan, who is deleted before they start.
    Await(session.Get());
    Await(players.Get());
    // Changes before the listeners' first answer, and after it.
    server.Delete(players.Document("dan").Path());
    QString status;
    QStringList seen;
    ListenerRegistration sessionListener =
        session.Listen([&](const DocumentSnapshot& snapshot) { status = snapshot.Text("status"); });
    ListenerRegistration playersListener = players.Listen([&](const QuerySnapshot& all) {
        seen.clear();
        for (const DocumentSnapshot& one : all) seen << Format("{0}={1}", one.Id(), one.Int("score"));
    });
    ASSERT_TRUE(ProcessEventsUntil([&] { return seen == QStringList{"bob=1"} && status == "lobby"; }));
    server.Set(players.Document("cy").Path(), {{"score", 3}});
    server.Set(players.Document("bob").Path(), {{"score", 7}});
    server.Set(session.Path(), {{"status", "completed"}});
    ASSERT_TRUE(ProcessEventsUntil([&] { return seen == QStringList{"bob=7", "cy=3"} && status == "completed"; }));
    EXPECT_EQ(Await(session.Get(Source::Cache)).Text("status"), "completed");

    server.Set(players.Document("bob").Path(), {{"score", 9}});
    ASSERT_TRUE(ProcessEventsUntil([&] { return seen == QStringList{"bob=9", "cy=3"}; }));
    device.proxy.Cut();
    device.Restart();
    EXPECT_EQ(Await(device.Document(session.Path()).Get()).Text("status"), "completed");
    // dan was in the cache from the first read, so his absence after the restart shows that the
    // deletion which the listener heard has reached the disk too.
    const QuerySnapshot known = Await(device.Document(session.Path()).Collection("participants").Get());
    EXPECT_THAT(IdsOf(known), ElementsAre("bob", "cy"));
    EXPECT_EQ(known.Documents().first().Int("score"), 9);
}

// A listener's event may come after the reply to the account's own write, so the cache may have had a newer state.
TEST(CacheFile, KeepsWhatIsNewerThanTheLatestThatAListenerHasHeard) {
    const QTemporaryDir folder;
    DocumentCache cache(folder.filePath("cache.sqlite"));
    const CollectionPath players = CollectionPath::Parse("gameSessions/s1/participants");
    const DocumentPath ada = players.Document("ada");
    const DocumentPath bob = players.Document("bob");
    // The last number of a state is its version: ada is at 10 and bob at 11, and the next line
    // takes ada to 30.
    cache.Remember(Query{players}, {{ada, Fields{{"score", 95}}, 10}, {bob, Fields{{"score", 50}}, 11}});
    cache.Remember(DocumentState{ada, Fields{{"score", 190}}, 30});

    // The listener has heard everything up to 25 and holds ada at 10 and no bob. Ada's cached 30
    // is newer than that 10 and stays. Bob's 11 lies below 25, so his absence means a deletion,
    // and Find gives an entry without fields.
    cache.RememberHeard(players, {{ada, Fields{{"score", 95}}, 10}}, 25);
    EXPECT_EQ(cache.Find(ada)->fields->value("score"), 190);
    EXPECT_FALSE(cache.Find(bob)->fields) << "bob has left";
    cache.RememberHeard(players, {{ada, Fields{{"score", 0}}, 40}}, 40);
    EXPECT_EQ(cache.Find(ada)->fields->value("score"), 0);
}

// What a listener holds may be older than the newest version that it has heard of: an event that came late.
TEST(CacheFile, KeepsWhatIsNewerThanWhatAListenerHoldsOfADocumentOrACollection) {
    const QTemporaryDir folder;
    DocumentCache cache(folder.filePath("cache.sqlite"));
    const CollectionPath players = CollectionPath::Parse("gameSessions/s1/participants");
    const DocumentPath ada = players.Document("ada");
    const Path whole[] = {ada, players};
    for (const Path& listened : whole) {
        SCOPED_TRACE(listened.Text().toStdString());
        // The second pass begins with ada at version 40 and score 0 from the first, so the 190
        // expected below needs Remember to put version 30 in its place, older or not.
        cache.Remember(DocumentState{ada, Fields{{"score", 190}}, 30});
        // Below, at and above the cached version 30. Even at 35 the listener's copy is the one
        // from version 10, so the copy's own version decides, not how far the listener has heard.
        for (const qint64 heardUpTo : {10, 30, 35}) {
            cache.RememberHeard(listened, {{ada, Fields{{"score", 95}}, 10}}, heardUpTo);
            EXPECT_EQ(cache.Find(ada)->fields->value("score"), 190) << heardUpTo;
        }
        cache.RememberHeard(listened, {}, 20);
        EXPECT_EQ(cache.Find(ada)->fields->value("score"), 190) << "a deletion older than the write";
        cache.RememberHeard(listened, {{ada, Fields{{"score", 0}}, 40}}, 40);
        EXPECT_EQ(cache.Find(ada)->fields->value("score"), 0);
    }
}

TEST_P(Cache, AnswersAQueryOnceTheServerHasAnsweredItOrListedEverything) {
    const auto ofType = [&](const char* type) { return History().WhereEqualTo("c", 1).WhereEqualTo("type", type); };
    server.Set(History().Document("post").Path(), {{"c", 1}, {"type", "posttest"}});
    EXPECT_TRUE(Await(ofType("pretest").Get()).IsEmpty());

    device.proxy.Cut();
    // With the line cut these writes are queued, and the Await still returns. The pretest query
    // was answered before, with nothing, so the cache can add to that answer: pre fits both
    // conditions, other fails on c.
    Await(History().Document("pre").Set({{"c", 1}, {"type", "pretest"}}));
    Await(History().Document("other").Set({{"c", 2}, {"type", "pretest"}}));
    EXPECT_THAT(IdsOf(Await(ofType("pretest").Get())), ElementsAre("pre"));
    EXPECT_EQ(ErrorOf(ofType("posttest").Get()), ErrorCode::NoConnection);

    device.proxy.Restore();
    // With the full list, the cache can answer a query that the server has not been asked, such as
    // posttest, and can tell that a document outside the list does not exist.
    Await(History().Get());
    EXPECT_THAT(IdsOf(Await(ofType("posttest").Get(Source::Cache))), ElementsAre("post"));
    EXPECT_FALSE(Await(History().Document("never").Get(Source::Cache)).Exists());
}

TEST_P(Cache, LetsGoOfWhatTheServerNoLongerLists) {
    const CollectionReference classes = device.Store().Collection("classes");
    server.Set("classes/8a", {{"classCode", "CODE8A"}});
    Await(classes.Get());
    server.Delete("classes/8a");
    Await(classes.Get());
    EXPECT_THAT(IdsOf(Await(classes.Get(Source::Cache))), ElementsAre("7b"));

    server.Set("classes/7b", {{"classCode", "CODE7B"}, {"room", 1}});
    const StoreQuery byOldCode = classes.WhereEqualTo("classCode", "CODE7B");
    const StoreQuery byRoom = classes.WhereEqualTo("room", 1);
    Await(byOldCode.Get());
    Await(byRoom.Get());
    server.Set("classes/7b", {{"classCode", "NEW"}, {"room", 1}});
    // 7b is missing from this answer because its code is now NEW. That makes the device's copy
    // outdated without telling what 7b looks like now, so lists that contained it cannot be
    // answered from the cache any more.
    Await(byOldCode.Get());
    EXPECT_THAT(IdsOf(Await(byOldCode.Get(Source::Cache))), IsEmpty());
    EXPECT_TRUE(ErrorOf(classes.Get(Source::Cache))) << "7b still exists, so an empty list would be wrong";
    EXPECT_TRUE(ErrorOf(byRoom.Get(Source::Cache))) << "7b is still in that room";
}

TEST_P(Cache, BelongsToOneAccount) {
    // Started as Ada and awaited after her sign-out. It is her one read of 7b, so the last check
    // of this test shows that the late answer still went into her cache.
    const Future<DocumentSnapshot> lateAnswer = device.Document("classes/7b").Get();
    device.Auth().SignOut();
    Await(lateAnswer);
    Await(device.Document("classes/7b").Get());
    EXPECT_TRUE(ErrorOf(device.Document("classes/7b").Get(Source::Cache)));

    device.CreateAccount("bob@example.org");
    EXPECT_TRUE(ErrorOf(device.Document("classes/7b").Get(Source::Cache)));
    Await(device.Auth().SignIn("ada@example.org", TestDevice::password));
    EXPECT_TRUE(Await(device.Document("classes/7b").Get(Source::Cache)).Exists());
}

// After a sign-out a reference reads as its account under that account's own sign-in, which the device keeps while the
// reference lives, and from that account's cache alone once the server has ended it.
TEST_P(Cache, IsAllThatAReferenceOfAnAccountThatHasSignedOutCanReadOnceTheServerHasEndedItsSignIn) {
    const DocumentReference classRecord = device.Document("classes/7b");
    const DocumentReference unseen = device.Document("classes/8a");
    Await(classRecord.Get());
    server.Set("classes/7b", {{"classCode", "NEW"}});
    server.Set("classes/8a", {{"classCode", "CODE8A"}});
    device.Auth().SignOut();
    device.CreateAccount("bob@example.org");

    EXPECT_EQ(Await(classRecord.Get(Source::Server)).Text("classCode"), "NEW") << "as Ada, under her own sign-in";
    EXPECT_EQ(Await(classRecord.Get()).Reference(), classRecord);
    EXPECT_EQ(ErrorOf(device.Store().Collection("classes").Get(Source::Cache)), ErrorCode::NotFound) << "Bob's";

    server.Set("classes/7b", {{"classCode", "NEWER"}});
    server.SetDisabled("ada@example.org", true);
    // The device finds out at its own pace that the sign-in has ended, hence the repeated reads.
    // Her cache holds NEW from the earlier server read, so NEWER must not show up below.
    EXPECT_TRUE(
        ProcessEventsUntil([&] { return ErrorOf(classRecord.Get(Source::Server)) == ErrorCode::NoConnection; }));
    EXPECT_EQ(Await(classRecord.Get()).Text("classCode"), "NEW") << "as Ada, from her cache";
    EXPECT_EQ(ErrorOf(unseen.Get()), ErrorCode::NoConnection);
    EXPECT_EQ(ErrorOf(device.Store().Collection("classes").Get(Source::Cache)), ErrorCode::NotFound) << "Bob's";
}

TEST_P(Cache, CorruptFilesAreReplaced) {
    device.proxy.Cut();
    Await(Student().Set({}));
    device.proxy.Restore();
    AwaitQueueSent();
    device.Quit();
    const QFileInfoList files = QDir(device.folder.filePath("store")).entryInfoList({"*.sqlite"});
    ASSERT_EQ(files.size(), 2);
    for (const QFileInfo& info : files) {
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << info.fileName();
        file.write(QByteArray(file.size(), '?'));
    }

    device.Restart();
    EXPECT_TRUE(ErrorOf(Student().Get(Source::Cache)));
    // The replacement files have to work as well: the read fills the cache, and the update made
    // offline has to outlast another restart. That restart adds no further note to the two in the
    // log.
    Await(Student().Get());
    device.proxy.Cut();
    Await(Student().Update({{"coins", 5}}));
    device.Restart();
    EXPECT_EQ(Await(Student().Get()).Int("coins"), 5);
    EXPECT_EQ(log.Count("is corrupt"), 2);
}

TEST_P(Cache, StandsInWithoutANetworkOrWhenTheServerFallsSilent) {
    StoreOptions options = QuickStoreOptions();
    options.heartbeatInterval = 300ms;
    TestDevice impatient(server.Url(), options);
    impatient.CreateAccount("bob@example.org");
    const DocumentReference classRecord = impatient.Document("classes/7b");
    Await(classRecord.Get());
    server.Set("classes/7b", {{"classCode", "NEW"}});

    impatient.proxy.BlackHole();
    EXPECT_EQ(Await(classRecord.Get()).Text("classCode"), "CODE7B");
    // IsDone is asked before more events are processed, so the cache must answer at once.
    EXPECT_TRUE(classRecord.Get().IsDone()) << "only the first read waits for the time-out";
    EXPECT_FALSE(impatient.Store().IsBusy());

    impatient.proxy.Restore();
    EXPECT_TRUE(ProcessEventsUntil([&] { return Await(classRecord.Get()).Text("classCode") == "NEW"; }));

    // The proxy lets everything through here; the report of an unreachable network is enough to
    // make reads turn to the cache.
    impatient.network.SetReachable(false);
    server.Set("classes/7b", {{"classCode", "NEWER"}});
    EXPECT_EQ(Await(classRecord.Get()).Text("classCode"), "NEW");
}
