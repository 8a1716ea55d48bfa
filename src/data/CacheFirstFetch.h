#pragma once

#include <optional>

#include "data/CourseEntries.h"
#include "engine/tasks/FrameLoop.h"
#include "engine/tasks/Task.h"
#include "platform/Reachability.h"
#include "store/References.h"

struct FetchRule;

/// A screen's way of reading: the cache first, and the server under that screen's conditions.
///
/// A result is usable when the collection holds a document or the document exists. The reads never fail: a failure is
/// logged in the screen's words, and the result is what the other read gave, or none. This is a plain value that
/// refers only to app services, so `BackgroundWork` can carry it, and its tasks do not need it to live on.
class CacheFirstFetch {
public:
    /// A usable cached result is returned as it is; otherwise the server is asked, when online.
    static CacheFirstFetch ForProfile(const Reachability& network);
    static CacheFirstFetch ForSettings(const Reachability& network);
    /// The same, but an unusable cached result is never returned. During a refresh (`serverFirst`) the server is
    /// always asked, and the cache stands in only when that gives nothing usable.
    static CacheFirstFetch ForHub(const Reachability& network, bool serverFirst);
    /// Collections as for the profile, with 3000 ms for the server. Documents are always refreshed when online, and
    /// the server's copy wins if it exists.
    static CacheFirstFetch ForTopics(const Reachability& network, FrameLoop& frames);
    /// Always refreshes when online, as the topics screen does with documents.
    static CacheFirstFetch ForLevelPlay(const Reachability& network);

    Task<std::optional<QuerySnapshot>> GetCollectionCacheFirst(CollectionReference collection) const;
    /// In the course's order.
    Task<std::optional<QuerySnapshot>> GetCollectionCacheFirst(CourseEntries entries) const;
    Task<std::optional<DocumentSnapshot>> GetDocumentCacheFirst(DocumentReference document) const;

private:
    CacheFirstFetch(const Reachability& network, const FetchRule& collections, const FetchRule& documents,
                    FrameLoop* frames = nullptr)
        : network(&network), collections(&collections), documents(&documents), frames(frames) {}

    const Reachability* network;
    const FetchRule* collections;
    const FetchRule* documents;
    FrameLoop* frames;
};

/// One read from the server and none from the cache: a usable result, or none. These never fail either.
Task<std::optional<QuerySnapshot>> GetCollectionServerFirst(CollectionReference collection);
/// In the course's order.
Task<std::optional<QuerySnapshot>> GetCollectionServerFirst(CourseEntries entries);
Task<std::optional<DocumentSnapshot>> GetDocumentServerFirst(DocumentReference document);
