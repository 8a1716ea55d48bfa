#pragma once

#include "store/ListenerRegistration.h"
#include "store/ServerConnection.h"
#include "store/Snapshots.h"

class AccountData;

/// The store's listeners. Each keeps its own picture of what it follows, patches it with the server's events, and
/// subscribes again whenever the server has forgotten it.
///
/// A picture goes into the cache too, so that the cache never answers with a state older than one that the screens have
/// shown. A live quiz changes too often to write each change to disk, and the cache answers only once the line has
/// dropped, so a picture is saved then, when its listener stops, and before the cache has to answer.
class SnapshotListeners : public QObject {
public:
    /// Gets the documents that exist at the path: a collection's, or the one document.
    using Callback = std::function<void(const QuerySnapshot&)>;

    /// `signedIn` is the store's current account, which the connection speaks for.
    SnapshotListeners(DocumentStore& store, ServerConnection& connection, const std::shared_ptr<AccountData>& signedIn);
    ~SnapshotListeners() override;

    ListenerRegistration Add(const Path& path, Callback callback);
    [[nodiscard]] bool IsSubscribing() const { return openRequests > 0; }
    /// Puts what the listeners have heard since the last time into the cache of the account that is signed in.
    void SaveHeard();

private:
    struct Listener {
        Path path;
        Callback callback;
        /// The id of its listen request; 0 while the server does not know it.
        qint64 requestId = 0;
        /// In id order; none before the first snapshot.
        std::optional<QList<DocumentSnapshot>> documents;
        /// Whether `documents` holds news that the cache has not had.
        bool isUnsaved = false;
        /// The newest version that it has heard of, of any document. It knows the state of its path as of then.
        qint64 heardUpTo = 0;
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
    void Save(Listener& listener) const;

    DocumentStore& store;
    ServerConnection& connection;
    const std::shared_ptr<AccountData>& signedIn;
    QList<ListenerPointer> listeners;
    int openRequests = 0;
};
