/*
 * Checks how the fetch policies of the different screens choose between the device's cache and the
 * server, and what they log while doing so. A large table runs the policies through combinations
 * of cached state, server state and connection. The other tests look at the wording of the logs, a
 * refused certificate, the time limit for topics and the reads that bypass the cache. The device
 * talks to the server through a proxy that can cut the line or hold back replies, and time moves
 * by a stepped clock.
 */
#include "data/CacheFirstFetch.h"

#include "DataTest.h"
#include "support/SteppedClock.h"

using testing::ElementsAre;

namespace {

class CacheFirst : public DataTest {
protected:
    // Declared before the frame loop, which is built from it, as the loop in turn comes before the
    // topics fetch that uses it.
    SteppedClock clock;
    FrameLoop frames{clock, FrameLoop::Pace::Stepped};
    const CacheFirstFetch profile = CacheFirstFetch::ForProfile(device.network);
    const CacheFirstFetch settings = CacheFirstFetch::ForSettings(device.network);
    const CacheFirstFetch hub = CacheFirstFetch::ForHub(device.network, false);
    const CacheFirstFetch hubRefresh = CacheFirstFetch::ForHub(device.network, true);
    const CacheFirstFetch topics = CacheFirstFetch::ForTopics(device.network, frames);
    const CacheFirstFetch levelPlay = CacheFirstFetch::ForLevelPlay(device.network);

    /// The log without the store's own lines, each with the first letter of its level.
    [[nodiscard]] QStringList FetchLog() const {
        QStringList lines;
        for (const QString& line : log.Lines()) {
            if (!line.startsWith("[Store]"))
                lines << (log.Lines(Log::Level::Warning).contains(line) ? "W " : "I ") + line;
        }
        return lines;
    }
};

// For the cache, Nothing means that the lesson was never read, while Missing means that it was
// read and found not to exist. The policies treat the two differently.
enum class Held { Nothing, Missing, Something };
// When Unreachable, the device itself reports that it has no network. When Cut, it believes that
// it has one and the request fails on the way.
enum class Line { Up, Unreachable, Cut };

}  // namespace

TEST_F(CacheFirst, EachScreenGetsItsOwnResult) {
    using enum Held;
    using enum Line;
    struct Case {
        Held cache;
        Held server;
        Line line;
        // For a document; topics reads a collection as the profile does.
        QString profile, hub, hubRefresh, topics;
    };
    // "old" and "new" tell whether the cached or the server's version came back, "empty" is a
    // result without content, and "none" is no result at all. In the first row the profile and the
    // hub are content with the cache, while the hub's refresh and topics prefer the server. In the
    // second row even those two return "old", although the server no longer has the document.
    const Case cases[] = {
        {Something, Something, Up, "old", "old", "new", "new"},
        {Something, Missing, Up, "old", "old", "old", "old"},
        {Something, Something, Unreachable, "old", "old", "old", "old"},
        {Something, Something, Cut, "old", "old", "old", "old"},
        {Missing, Something, Up, "new", "new", "new", "new"},
        {Missing, Missing, Up, "empty", "empty", "none", "empty"},
        {Missing, Something, Unreachable, "empty", "none", "none", "empty"},
        {Missing, Something, Cut, "empty", "none", "none", "empty"},
        {Nothing, Something, Up, "new", "new", "new", "new"},
        {Nothing, Missing, Up, "empty", "empty", "none", "none"},
        {Nothing, Something, Unreachable, "none", "none", "none", "none"},
    };

    int count = 0;
    const auto run = [&](const Case& c, const CacheFirstFetch& fetch, bool wholeCollection) -> QString {
        // The case before may have cut the line or taken the network away, and both must work
        // again before the cache can be filled.
        device.proxy.Restore();
        device.network.SetReachable(true);
        // A new chapter for each run, c1, c2 and so on, so nothing cached by an earlier run is
        // found.
        const CollectionReference lessons = device.Document(Format("chapters/c{0}", ++count)).Collection("lessons");
        const DocumentReference lesson = lessons.Document("l1");
        if (c.cache == Something) server.Set(lesson.Path(), {{"is", "old"}});
        // Reading the collection is what fills the cache: with "old" for Something, and with the
        // knowledge that there is no lesson for Missing.
        if (c.cache != Nothing) Await(lessons.Get());
        // Changes the server after the cache was filled, so that the two disagree. The line is cut
        // only after this, since the read above needs it.
        c.server == Something ? server.Set(lesson.Path(), {{"is", "new"}}) : server.Delete(lesson.Path());
        if (c.line == Cut) device.proxy.Cut();
        device.network.SetReachable(c.line != Unreachable);

        if (wholeCollection) {
            const auto result = Await(fetch.GetCollectionCacheFirst(lessons));
            return !result ? "none" : result->IsEmpty() ? "empty" : result->Documents().first().Text("is");
        }
        const auto result = Await(fetch.GetDocumentCacheFirst(lesson));
        // The fallback text applies when the field "is" is absent, which is how a document that
        // does not exist shows up as "empty".
        return result ? result->Text("is", "empty") : "none";
    };
    for (const Case& c : cases) {
        // The distance from the start of the array is the row's index, counted from 0, so a
        // failure names its row.
        SCOPED_TRACE(&c - cases);
        for (const bool wholeCollection : {false, true}) {
            SCOPED_TRACE(wholeCollection ? "the whole collection" : "its documents");
            EXPECT_EQ(run(c, profile, wholeCollection), c.profile);
            // Settings has no column of its own: it returns what the profile returns and differs
            // in its log.
            EXPECT_EQ(run(c, settings, wholeCollection), c.profile);
            EXPECT_EQ(run(c, hub, wholeCollection), c.hub);
            EXPECT_EQ(run(c, hubRefresh, wholeCollection), c.hubRefresh);
            // For whole collections topics follows the profile's column; its own column holds for
            // single documents.
            EXPECT_EQ(run(c, topics, wholeCollection), wholeCollection ? c.profile : c.topics);
        }
        EXPECT_EQ(run(c, levelPlay, false), c.topics);
    }
}

TEST_F(CacheFirst, EachScreenLogsInItsOwnWords) {
    const DocumentReference chapter = device.Document("chapters/c1");
    const auto logOf = [&](const CacheFirstFetch& fetch) {
        // Clearing first leaves exactly the lines of this one fetch.
        log.Clear();
        Await(fetch.GetDocumentCacheFirst(chapter));
        return FetchLog();
    };
    // Nothing has read the chapter yet, so with the line cut there is neither a cached copy nor an
    // answer from the server.
    device.proxy.Cut();
    EXPECT_THAT(logOf(profile), ElementsAre("W Cache miss for doc c1: chapters/c1 is not in the cache",
                                            "W ⚠ Could not fetch doc c1 from server."));
    EXPECT_THAT(logOf(settings), ElementsAre("I No cache for doc c1", "W ⚠ Could not fetch doc c1 from server."));
    EXPECT_THAT(logOf(hub), ElementsAre("W ⚠ Could not fetch document from server, and no cache available."));

    device.proxy.Restore();
    server.Set(chapter.Path(), {});
    // This read also puts the chapter in the cache, which the cache hit of the next expectation
    // depends on.
    EXPECT_THAT(logOf(hubRefresh), ElementsAre("I [SERVER REFRESH] chapters/c1"));
    EXPECT_THAT(logOf(levelPlay),
                ElementsAre("I [PlayLevelManager] Fetching document: chapters/c1",
                            "I [PlayLevelManager] [CACHE HIT] c1", "I [PlayLevelManager] [SERVER REFRESH] c1"));

    // With the chapter cached, the profile's fetch is silent and sends nothing, shown by the
    // unchanged byte count.
    const qint64 sent = device.proxy.RequestBytes();
    EXPECT_THAT(logOf(profile), testing::IsEmpty());
    EXPECT_EQ(device.proxy.RequestBytes(), sent);
}

TEST_F(CacheFirst, AServerWithAnUntrustedCertificateIsRefusedAndTheHubSaysSo) {
    const QString certificate = device.folder.filePath("certificate.pem");
    const QString key = device.folder.filePath("key.pem");
    QProcess openssl;
    // Makes a self-signed certificate, which no authority vouches for. It needs the openssl
    // program on the machine, and the long limit leaves time for generating the key.
    openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-keyout", key,
                              "-out", certificate});
    ASSERT_TRUE(openssl.waitForFinished(60'000));
    const TestServer impostor({.arguments = {"--tls-cert", certificate, "--tls-key", key}});
    QUrl address = impostor.Url();
    address.setScheme("https");

    TestDevice wary(address);
    // The document belongs to the device that points at the second server, so the read goes there
    // even though the policy was made with the other device's network.
    EXPECT_FALSE(Await(hubRefresh.GetDocumentCacheFirst(wary.Document("classes/7b"))));
    EXPECT_TRUE(log.Contains("Cert verify failed"));
    EXPECT_EQ(FetchLog().last(), "W Certificate issue detected, using cached data");
}

TEST_F(CacheFirst, TopicsGivesTheServerThreeSecondsForACollection) {
    server.Set("chapters/c1", {});
    device.proxy.HoldReplies();
    TaskScope scope;
    // Spawned instead of awaited, because the test has to move the clock and run frames while the
    // fetch is pending.
    const auto result = scope.Spawn(topics.GetCollectionCacheFirst(store.Collection("chapters")));
    // 2.99 seconds are within the limit and 2.99 + 0.02 = 3.01 are past it. The frame after each
    // step gives the fetch the chance to notice, and no real time is spent waiting.
    clock.Advance(2.99);
    frames.RunFrame();
    EXPECT_FALSE(result.IsDone());
    clock.Advance(0.02);
    frames.RunFrame();
    ASSERT_TRUE(result.IsDone());
    EXPECT_FALSE(result.Result());
    EXPECT_EQ(FetchLog().last(), "W ⚠ Server fetch for chapters timed out, using null.");

    // The read that lost goes on, so the next visit has it.
    device.proxy.Restore();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !store.IsBusy(); }));
    // Asks the cache alone, so the count of 1 must come from the late reply.
    EXPECT_EQ(Await(store.Collection("chapters").Get(Source::Cache)).Count(), 1);
}

TEST_F(CacheFirst, ServerOnlyReadsNeverUseTheCache) {
    server.Set("chapters/c1", {});
    EXPECT_TRUE(Await(GetCollectionServerFirst(store.Collection("chapters"))));
    EXPECT_FALSE(Await(GetDocumentServerFirst(device.Document("chapters/c2"))));
    device.proxy.Cut();
    // The collection read above has already brought c1 to the device, yet with the line cut the
    // result is empty: the cached copy is not used.
    EXPECT_FALSE(Await(GetDocumentServerFirst(device.Document("chapters/c1"))));
    const QStringList lines = FetchLog();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_THAT(lines.first(2), ElementsAre("I [SERVER ONLY] chapters, count=1", "W [SERVER MISS] c2"));
    EXPECT_TRUE(lines[2].startsWith("W ⚠ Server fetch failed for c1: No connection"));
}
