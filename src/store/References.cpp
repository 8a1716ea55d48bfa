/*
 * Turns calls on document and collection addresses into calls on the store that the address
 * carries. A call checks its path inside a wrapper, which turns a ProtocolError thrown at the
 * start into a rejected future, or for a listener into a log line and an empty registration. Going
 * to a child or to another account asks nothing of the store and only passes the validity on.
 */
#include "store/References.h"

#include "platform/Log.h"
#include "store/DocumentStore.h"
#include "store/SnapshotListeners.h"

namespace {

/// What `call` throws before it has begun goes into the future, like any later failure.
template <class T>
Future<T> Begin(const std::invocable auto& call) {
    try {
        return call();
    } catch (const ProtocolError& error) {
        const Promise<T> promise;
        promise.Reject(StoreFailure(error));
        return promise.GetFuture();
    }
}

ListenerRegistration BeginListening(const std::invocable auto& call) {
    try {
        return call();
    } catch (const ProtocolError& error) {
        Log::Error("[Store] Could not listen: {0}", error.what());
        return {};
    }
}

}  // namespace

const QString& StoreReference::ValidPath() const {
    // The flag decides, not the text: `Document("a/b")` on "classes" gives the path "classes/a/b",
    // which looks like that of a collection, but it stays refused.
    if (!isValid) throw StoreFailure(ErrorCode::InvalidArgument, Format("\"{0}\" is not a valid path", path.left(200)));
    return path;
}

CollectionReference DocumentReference::Collection(const QString& id) const {
    return ChildNamed<CollectionReference>(id);
}

DocumentReference DocumentReference::As(const AccountStore& account) const {
    return {account, Path(), IsValid() && account.store};
}

Future<DocumentSnapshot> DocumentReference::Get(Source source) const {
    return Begin<DocumentSnapshot>([&] {
        // A statement of its own, because it must throw for a reference without a store before
        // `owner.store` is followed.
        const DocumentPath document = Checked();
        return owner.store->Read(owner, document, source);
    });
}

Future<> DocumentReference::Apply(Write::Kind kind, const Fields& fields, const QString& onlyIfUnionAdds) const {
    return Begin<void>([&] {
        const Write write{kind, Checked(), fields, onlyIfUnionAdds};
        return owner.store->Apply(owner, write);
    });
}

ListenerRegistration DocumentReference::Listen(std::function<void(const DocumentSnapshot&)> onSnapshot) const {
    return BeginListening([&] {
        const DocumentPath document = Checked();
        // The listeners report a list with at most one document here. An empty list becomes
        // `missing`, built once from this path, so that the callback also hears of a document that
        // does not exist.
        return owner.store->listeners->Add(
            document, [onSnapshot, missing = DocumentSnapshot(owner, {document})](const QuerySnapshot& existing) {
                onSnapshot(existing.IsEmpty() ? missing : existing.Documents().first());
            });
    });
}

CollectionReference CollectionReference::As(const AccountStore& account) const {
    return {account, Path(), IsValid() && account.store};
}

Future<QuerySnapshot> CollectionReference::Get(Source source) const {
    return Find({}, source);
}

StoreQuery CollectionReference::WhereEqualTo(const QString& field, const Value& value) const {
    return {*this, {{field, value}}};
}

Future<QuerySnapshot> CollectionReference::Find(const Fields& where, Source source) const {
    return Begin<QuerySnapshot>([&] {
        const Query query{Checked(), where};
        return owner.store->Read(owner, query, source);
    });
}

ListenerRegistration CollectionReference::Listen(std::function<void(const QuerySnapshot&)> onSnapshot) const {
    return BeginListening([&] {
        const CollectionPath collection = Checked();
        return owner.store->listeners->Add(collection, std::move(onSnapshot));
    });
}

StoreQuery StoreQuery::WhereEqualTo(const QString& field, const Value& value) const {
    // Works on a copy, so that one query can be the base of several: a = 1 narrowed by b = 2 holds
    // both, while the first still holds a = 1 alone.
    StoreQuery narrower = *this;
    narrower.where.insert(field, value);
    return narrower;
}
