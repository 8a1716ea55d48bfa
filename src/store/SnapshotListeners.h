#pragma once

#include "store/ListenerRegistration.h"
#include "store/ServerConnection.h"
#include "store/Snapshots.h"

/// The store's listeners. Each keeps its own picture of what it follows, patches it with the server's events, and
/// subscribes again whenever the server has forgotten it. They leave the cache alone: a live quiz changes far too often
/// to be written to disk, and is of no use offline.
class SnapshotListeners : public QObject {
public:
    /// Gets the documents that exist at the path: a collection's, or the one document.
    using Callback = std::function<void(const QuerySnapshot&)>;

    SnapshotListeners(DocumentStore& store, ServerConnection& connection);

    ListenerRegistration Add(const Path& path, Callback callback);
    [[nodiscard]] bool IsSubscribing() const { return openRequests > 0; }

private:
    struct Listener {
        Path path;
        Callback callback;
        /// The id of its listen request; 0 while the server does not know it.
        qint64 requestId = 0;
        /// In id order; none before the first snapshot.
        std::optional<QList<DocumentSnapshot>> documents;
    };
    using ListenerPointer = std::shared_ptr<Listener>;

    void Remove(const ListenerPointer& listener);
    void SubscribeAll();
    void Subscribe(const ListenerPointer& listener);
    void TakeReply(qint64 requestId, const Future<QJsonObject>& reply);
    void TakeEvent(const QJsonObject& event);
    [[nodiscard]] ListenerPointer Find(qint64 requestId) const;
    /// Whether it changed anything.
    bool Patch(QList<DocumentSnapshot>& documents, const DocumentState& change) const;
    static void Deliver(const Listener& listener);

    DocumentStore& store;
    ServerConnection& connection;
    QList<ListenerPointer> listeners;
    int openRequests = 0;
};
