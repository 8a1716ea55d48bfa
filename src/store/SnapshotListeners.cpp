/*
 * Keeps a list of documents for each listener, and calls its callback with the first reply and
 * when the list changes. A listen request brings the whole list, later events patch it, and both
 * find their listener by the id of that request. When the connection is interrupted, unsaved lists
 * go into the cache of the signed-in account and the ids go to 0; `ready` then subscribes whatever
 * has the id 0.
 */
#include "store/SnapshotListeners.h"

#include <QPointer>

#include "platform/Log.h"
#include "store/AccountData.h"
#include "store/IdOrder.h"

SnapshotListeners::SnapshotListeners(DocumentStore& store, ServerConnection& connection,
                                     const std::shared_ptr<AccountData>& signedIn)
    : store(store), connection(connection), signedIn(signedIn) {
    // Also when the connection is to speak for another account: until then it is still the signed-in one.
    connect(&connection, &ServerConnection::interrupted, this, [this] {
        SaveHeard();
        for (const ListenerPointer& listener : std::as_const(listeners)) listener->requestId = 0;
    });
    connect(&connection, &ServerConnection::ready, this, &SnapshotListeners::SubscribeAll);
    connect(&connection, &ServerConnection::listenerChanged, this, &SnapshotListeners::TakeEvent);
}

ListenerRegistration SnapshotListeners::Add(const Path& path, Callback callback) {
    const auto listener = std::make_shared<Listener>(Listener{path, std::move(callback)});
    listeners.append(listener);
    Subscribe(listener);
    // A shared_ptr runs its deleter even for a null pointer, so the listener is removed when the
    // last copy of the registration goes. The registration may outlive this object, hence the
    // QPointer.
    return ListenerRegistration(std::shared_ptr<void>(nullptr, [self = QPointer(this), listener](void*) {
        if (self) self->Remove(listener);
    }));
}

SnapshotListeners::~SnapshotListeners() {
    SaveHeard();
}

void SnapshotListeners::SaveHeard() {
    for (const ListenerPointer& listener : std::as_const(listeners)) Save(*listener);
}

void SnapshotListeners::Remove(const ListenerPointer& listener) {
    Save(*listener);
    listeners.removeOne(listener);
    if (listener->requestId != 0) connection.Request(Requests::Unlisten(listener->requestId));
}

void SnapshotListeners::SubscribeAll() {
    // Runs over a copy, since a request can drop the connection and so run code that adds or
    // removes listeners. One that has an id already was subscribed before the hello was answered.
    for (const ListenerPointer& listener : QList(listeners)) {
        if (listener->requestId == 0 && listeners.contains(listener)) Subscribe(listener);
    }
}

void SnapshotListeners::Subscribe(const ListenerPointer& listener) {
    // Noted before the request, which takes this same id. Without a network, 8 is noted, `Request`
    // takes 8 and emits `interrupted`, which puts it back to 0; the failed reply then finds no
    // listener 8, and the next `ready` subscribes it.
    const qint64 requestId = listener->requestId = connection.NextRequestId();
    ++openRequests;
    connection.Request(Requests::Listen(listener->path)).WhenDone([this, requestId](const auto& reply) {
        --openRequests;
        TakeReply(requestId, reply);
    });
}

void SnapshotListeners::TakeReply(qint64 requestId, const Future<QJsonObject>& reply) {
    const ListenerPointer listener = Find(requestId);
    if (!listener) return;

    QList<DocumentSnapshot> documents;
    try {
        for (const DocumentState& state : DocumentState::AllIn(reply.Result())) {
            Patch(documents, state);
            listener->heardUpTo = std::max(listener->heardUpTo, state.version);
        }
    } catch (const ProtocolError& error) {
        listener->requestId = 0;
        // The next `ready` subscribes it again. A request refused because the server is silent
        // comes here without an `interrupted`, so the id had to be cleared above.
        if (error.Code() == ErrorCode::NoConnection) return;
        Log::Error("[Store] Could not listen to {0}: {1}", listener->path, error.what());
        if (error.Code() == ErrorCode::StorageFailed) {
            QTimer::singleShot(connection.Options().longestRetryDelay, this, &SnapshotListeners::SubscribeAll);
        }
        return;
    }

    const auto same = [](const DocumentSnapshot& a, const DocumentSnapshot& b) {
        return a.state.path == b.state.path && a.state.fields == b.state.fields;
    };
    // The first reply is news even when it is empty. Later ones are compared without their
    // versions, so a new subscription that brings the same contents calls nobody; the list is
    // still replaced, to take over the versions.
    const bool isNews = !listener->documents || !std::ranges::equal(*listener->documents, documents, same);
    listener->documents = documents;
    listener->isUnsaved |= isNews;
    if (isNews) Deliver(*listener);
}

void SnapshotListeners::TakeEvent(const QJsonObject& event) {
    // A missing member gives -1 and not 0, as 0 would match a listener that is not subscribed.
    const ListenerPointer listener = Find(event[u"listener"].toInteger(-1));
    if (!listener || !listener->documents) return;

    bool isNews = false;
    try {
        for (const DocumentState& change : DocumentState::AllIn(event)) {
            isNews |= Patch(*listener->documents, change);
            listener->heardUpTo = std::max(listener->heardUpTo, change.version);
        }
    } catch (const ProtocolError& error) {
        Log::Error("[Store] Could not read a change of {0}: {1}", listener->path, error.what());
    }
    listener->isUnsaved |= isNews;
    if (isNews) Deliver(*listener);
}

SnapshotListeners::ListenerPointer SnapshotListeners::Find(qint64 requestId) const {
    const auto found = std::ranges::find(listeners, requestId, &Listener::requestId);
    return found == listeners.end() ? nullptr : *found;
}

bool SnapshotListeners::Patch(QList<DocumentSnapshot>& documents, const DocumentState& change) const {
    const auto pathOf = [](const DocumentSnapshot& document) -> const Path& { return document.state.path; };
    const auto place = std::ranges::lower_bound(documents, change.path, IsListedBefore, pathOf);
    const bool isKnown = place != documents.end() && place->state.path == change.path;
    // A document that is not in the list counts as version 0. Against a known version 5, a change
    // of version 5 is no news, and one of version 6 is.
    if (change.version == (isKnown ? place->state.version : 0)) return false;

    if (!isKnown) {
        // Listeners follow whoever is signed in, and speak again for each new account.
        documents.insert(place, {AccountStore(store), change});
    } else if (change.fields) {
        place->state = change;
    } else {
        documents.erase(place);
    }
    return true;
}

void SnapshotListeners::Save(Listener& listener) const {
    // What was heard while signed out is kept by nobody.
    if (!std::exchange(listener.isUnsaved, false) || !signedIn) return;
    // An event may come after the reply to the account's own write of the same document, and then the cache has the
    // newer state.
    QList<DocumentState> whole;
    // `isUnsaved` is set only once there is a list, so `documents` has a value here.
    for (const DocumentSnapshot& document : std::as_const(*listener.documents)) whole.append(document.state);
    signedIn->cache.RememberHeard(listener.path, whole, listener.heardUpTo);
}

void SnapshotListeners::Deliver(const Listener& listener) {
    try {
        listener.callback(QuerySnapshot(*listener.documents));
    } catch (const std::exception& failure) {
        Log::Error("[Store] The listener of {0} failed: {1}", listener.path, failure.what());
    }
}
