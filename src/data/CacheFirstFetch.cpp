/*
 * Reads collections and documents from the cache, the server or both, steered by constant rules
 * for each screen. A factory picks the rules; Fetch then runs ReadCache, decides from its result
 * and the network whether to run ReadServer, and chooses which answer to return. Both readers turn
 * a failure into an empty optional, so Fetch works with values alone. The server-only functions
 * use ReadServer without Fetch, and course entries are sorted after either kind of read.
 */
#include "data/CacheFirstFetch.h"

#include "engine/tasks/Race.h"
#include "platform/Log.h"

/// What sets one screen's reads apart. In a log line {0} is the reference's id, {1} its path and {2} the failure's
/// message, or the number of documents read; a line that is left out is not logged.
struct FetchRule {
    enum class Server {
        AfterMiss,  ///< Asked when the cache has nothing usable; whatever it answers is the result.
        Always,     ///< Asked after the cache in any case; only a usable answer replaces the cached one.
    };

    Server server = Server::AfterMiss;
    // Whether an empty collection or a missing document from the cache may be returned when the
    // server gives nothing to replace it.
    bool returnsUnusableCache = true;
    // Unset, the read has no time limit here. A rule that sets it needs a FrameLoop from its
    // factory, since ReadServer takes the timer from there.
    std::optional<double> serverSeconds;

    const char* started = nullptr;
    const char* cacheHit = nullptr;
    const char* cacheFailed = nullptr;
    // Only a failed cache read has a level that the rule can choose; the levels of the other lines
    // are fixed where they are logged.
    Log::Level cacheFailedLevel = Log::Level::Information;
    const char* serverHit = nullptr;
    const char* serverMissed = nullptr;
    const char* serverFailed = nullptr;
    const char* certificateFailed = nullptr;
    const char* serverTimedOut = nullptr;
};

namespace {

using enum Log::Level;
using enum FetchRule::Server;

constexpr FetchRule profileCollections{
    .cacheFailed = "Cache miss for {0}: {2}",
    .cacheFailedLevel = Warning,
    .serverFailed = "⚠ Could not fetch collection {0} from server.",
};
constexpr FetchRule profileDocuments{
    .cacheFailed = "Cache miss for doc {0}: {2}",
    .cacheFailedLevel = Warning,
    .serverFailed = "⚠ Could not fetch doc {0} from server.",
};
// A failed cache read is logged at the default level here, as information and not as a warning.
constexpr FetchRule settingsCollections{
    .cacheFailed = "No cache for {0}",
    .serverFailed = profileCollections.serverFailed,
};
constexpr FetchRule settingsDocuments{
    .cacheFailed = "No cache for doc {0}",
    .serverFailed = profileDocuments.serverFailed,
};
// Offline, an empty cached collection gives none here, where the profile's rule would give the
// empty snapshot.
constexpr FetchRule hubCollections{
    .returnsUnusableCache = false,
    .serverFailed = "⚠ Could not fetch collection from server, and no cache available.",
};
constexpr FetchRule hubDocuments{
    .returnsUnusableCache = false,
    .serverFailed = "⚠ Could not fetch document from server, and no cache available.",
};
// The server's word comes first, but the cache is still read before it: an empty answer would wipe what is to stand in.
constexpr FetchRule hubRefresh{
    .server = Always,
    .returnsUnusableCache = false,
    .serverHit = "[SERVER REFRESH] {1}",
    .serverFailed = "⚠ Server fetch failed for {1}: {2}",
    .certificateFailed = "Certificate issue detected, using cached data",
};
// The only rule with a time limit, which is why ForTopics passes a FrameLoop.
constexpr FetchRule topicsCollections{
    .serverSeconds = 3.0,
    .cacheFailed = "Cache miss for {0}: {2}",
    .cacheFailedLevel = Warning,
    .serverFailed = "⚠ Could not fetch collection {0} from server: {2}",
    .serverTimedOut = "⚠ Server fetch for {0} timed out, using null.",
};
// An unusable cached result may still be returned: offline, that is the snapshot of a document
// that does not exist.
constexpr FetchRule topicsDocuments{
    .server = Always,
    .cacheHit = "[CACHE HIT] {0}",
    .cacheFailed = "[CACHE ERROR] {0}: {2}",
    .serverHit = "[SERVER REFRESH] {0}",
    .serverFailed = "⚠ Could not fetch {0} from server: {2}",
};
constexpr FetchRule levelPlay{
    .server = Always,
    .started = "[PlayLevelManager] Fetching document: {1}",
    .cacheHit = "[PlayLevelManager] [CACHE HIT] {0}",
    .cacheFailed = "[PlayLevelManager] [CACHE ERROR] {0}: {2}",
    .serverHit = "[PlayLevelManager] [SERVER REFRESH] {0}",
    .serverFailed = "[PlayLevelManager] Could not fetch {0} from server: {2}",
};
// Only ReadServer sees this rule and the next, so their settings for the cache and for when to ask
// the server have no effect.
constexpr FetchRule serverOnlyCollections{
    .serverHit = "[SERVER ONLY] {0}, count={2}",
    .serverMissed = "[SERVER MISS] {0}",
    .serverFailed = "⚠ Server fetch failed for {0}: {2}",
};
constexpr FetchRule serverOnlyDocuments{
    .serverHit = "[SERVER ONLY] {0}",
    .serverMissed = serverOnlyCollections.serverMissed,
    .serverFailed = serverOnlyCollections.serverFailed,
};

qsizetype CountOf(const QuerySnapshot& snapshot) {
    return snapshot.Count();
}
qsizetype CountOf(const DocumentSnapshot& snapshot) {
    return snapshot.Exists() ? 1 : 0;
}
// False for a failed read as well as for one that found nothing.
bool IsUsable(const auto& result) {
    return result && CountOf(*result) > 0;
}

void Say(Log::Level level, const char* line, const auto& reference, const QString& detail = {}) {
    if (line) Log::Write(level, Format(line, reference.Id(), reference.Path(), detail));
}

// The reference is taken by value so that it lives as long as the task. The rule can be a pointer
// because the rules are constants that exist for the whole run.
template <class Snapshot>
Task<std::optional<Snapshot>> ReadCache(auto reference, const FetchRule* rule) {
    try {
        const Snapshot snapshot = co_await reference.Get(Source::Cache);
        if (CountOf(snapshot) > 0) Say(Information, rule->cacheHit, reference);
        co_return snapshot;
    } catch (const Failure& failure) {
        Say(rule->cacheFailedLevel, rule->cacheFailed, reference, failure.what());
        co_return std::nullopt;
    }
}

template <class Snapshot>
Task<std::optional<Snapshot>> ReadServer(auto reference, const FetchRule* rule, FrameLoop* frames) {
    try {
        const Future<Snapshot> read = reference.Get(Source::Server);
        // Losing the race gives none, so Fetch falls back on what the cache gave. The frame loop
        // is null outside ForTopics and is touched only when the rule has a limit.
        if (rule->serverSeconds && !co_await EndsBefore(read, frames->Seconds(*rule->serverSeconds))) {
            Say(Warning, rule->serverTimedOut, reference);
            co_return std::nullopt;
        }
        const Snapshot snapshot = co_await read;
        if (CountOf(snapshot) > 0) {
            Say(Information, rule->serverHit, reference, ToText(CountOf(snapshot)));
        } else {
            Say(Warning, rule->serverMissed, reference);
        }
        co_return snapshot;
    } catch (const Failure& failure) {
        const QString message = failure.what();
        Say(Warning, rule->serverFailed, reference, message);
        // Goes by the wording of the failure and adds to the line above. Only hubRefresh has a
        // text for it, so the other rules log nothing more.
        if (message.contains("Cert verify failed") || message.contains("Certificate has expired")) {
            Say(Warning, rule->certificateFailed, reference);
        }
        co_return std::nullopt;
    }
}

template <class Snapshot>
Task<std::optional<Snapshot>> Fetch(auto reference, const FetchRule* rule, const Reachability* network,
                                    FrameLoop* frames) {
    Say(Information, rule->started, reference);
    auto cached = co_await ReadCache<Snapshot>(reference, rule);
    // Comes before the uses of the cached result below, so that offline, too, an unusable one ends
    // as none.
    if (!IsUsable(cached) && !rule->returnsUnusableCache) cached.reset();
    const bool wantsServer = rule->server == Always || !IsUsable(cached);
    if (!wantsServer || !network->IsReachable()) co_return cached;

    const auto fresh = co_await ReadServer<Snapshot>(reference, rule, frames);
    // After a miss, even an empty answer from the server replaces the cached one. Under Always it
    // does not: with 5 documents cached and 0 from the server, the 5 are returned.
    const bool replaces = rule->server == Always ? IsUsable(fresh) : fresh.has_value();
    co_return replaces ? fresh : cached;
}

template <class Snapshot>
Task<std::optional<Snapshot>> FetchFromServerOnly(auto reference, const FetchRule* rule) {
    const auto fresh = co_await ReadServer<Snapshot>(reference, rule, nullptr);
    co_return IsUsable(fresh) ? fresh : std::nullopt;
}

// Takes the task and not its result, so that it can wrap both cache-first and server-only reads.
// None stays none.
Task<std::optional<QuerySnapshot>> InCourseOrder(Task<std::optional<QuerySnapshot>> read) {
    std::optional<QuerySnapshot> entries = co_await std::move(read);
    if (entries) entries = CourseEntries::Ordered(*entries);
    co_return entries;
}

}  // namespace

CacheFirstFetch CacheFirstFetch::ForProfile(const Reachability& network) {
    return {network, profileCollections, profileDocuments};
}

CacheFirstFetch CacheFirstFetch::ForSettings(const Reachability& network) {
    return {network, settingsCollections, settingsDocuments};
}

CacheFirstFetch CacheFirstFetch::ForHub(const Reachability& network, bool serverFirst) {
    if (serverFirst) return {network, hubRefresh, hubRefresh};
    return {network, hubCollections, hubDocuments};
}

CacheFirstFetch CacheFirstFetch::ForTopics(const Reachability& network, FrameLoop& frames) {
    return {network, topicsCollections, topicsDocuments, &frames};
}

CacheFirstFetch CacheFirstFetch::ForLevelPlay(const Reachability& network) {
    return {network, levelPlay, levelPlay};
}

Task<std::optional<QuerySnapshot>> CacheFirstFetch::GetCollectionCacheFirst(CollectionReference collection) const {
    // The task gets copies of the pointers and holds no reference to this object.
    return Fetch<QuerySnapshot>(std::move(collection), collections, network, frames);
}

Task<std::optional<QuerySnapshot>> CacheFirstFetch::GetCollectionCacheFirst(CourseEntries entries) const {
    return InCourseOrder(GetCollectionCacheFirst(entries.Collection()));
}

Task<std::optional<DocumentSnapshot>> CacheFirstFetch::GetDocumentCacheFirst(DocumentReference document) const {
    return Fetch<DocumentSnapshot>(std::move(document), documents, network, frames);
}

// Asks the server without checking the network first; a read that fails ends as none.
Task<std::optional<QuerySnapshot>> GetCollectionServerFirst(CollectionReference collection) {
    return FetchFromServerOnly<QuerySnapshot>(std::move(collection), &serverOnlyCollections);
}

Task<std::optional<QuerySnapshot>> GetCollectionServerFirst(CourseEntries entries) {
    return InCourseOrder(GetCollectionServerFirst(entries.Collection()));
}

Task<std::optional<DocumentSnapshot>> GetDocumentServerFirst(DocumentReference document) {
    return FetchFromServerOnly<DocumentSnapshot>(std::move(document), &serverOnlyDocuments);
}
