#pragma once

#include <functional>

#include "platform/Future.h"
#include "store/AccountStore.h"
#include "store/Failures.h"
#include "store/ListenerRegistration.h"
#include "store/Snapshots.h"

/// Where a read looks. Each shows the account's own writes at once, also those that are still on their way.
enum class Source {
    Default,  ///< The server when it can be reached, else the cache.
    Server,
    /// Fails for what the server has never answered. Nothing is cached while signed out.
    Cache,
};

class CollectionReference;

/// The address of a document or a collection: a plain value, which refers only to the store. It reads and writes as the
/// account of the `AccountStore` that it was made from.
///
/// Making one never fails. One that was made from an unusable id (empty, ".", "..", or holding '/'), or not made from
/// a store at all, is not valid, and every call through it fails.
class StoreReference {
public:
    [[nodiscard]] bool IsValid() const { return isValid; }
    [[nodiscard]] QString Id() const { return path.sliced(path.lastIndexOf('/') + 1); }
    /// "classes/7b/students"
    [[nodiscard]] const QString& Path() const { return path; }
    /// The account that it reads and writes as.
    [[nodiscard]] const AccountStore& Account() const { return owner; }

    bool operator==(const StoreReference&) const = default;

    /// For the store's own use.
    StoreReference(AccountStore owner, QString path, bool isValid)
        : owner(std::move(owner)), path(std::move(path)), isValid(isValid) {}

protected:
    StoreReference() = default;

    template <class Child>
    [[nodiscard]] Child ChildNamed(const QString& id) const {
        return {owner, path + '/' + id, isValid && ::Path::IsValidSegment(id)};
    }
    /// The path, for a call. Throws a StoreFailure when the reference is not valid.
    [[nodiscard]] const QString& ValidPath() const;

    AccountStore owner;

private:
    QString path;
    bool isValid = false;
};

/// Every call starts at once and goes on whether or not anybody waits for it. It never throws; its future may hold a
/// StoreFailure.
class DocumentReference : public StoreReference {
public:
    DocumentReference() = default;
    using StoreReference::StoreReference;

    [[nodiscard]] CollectionReference Collection(const QString& id) const;
    /// The same document, as `account` reads and writes it.
    [[nodiscard]] DocumentReference As(const AccountStore& account) const;

    [[nodiscard]] Future<DocumentSnapshot> Get(Source source = Source::Default) const;

    // A write ends when the server has it. Without the server it ends when it is in the queue on disk, from where it
    // is applied exactly once later on; signed out, it then fails. A top-level field may be `Value::DeleteField()`,
    // `Value::ServerTimestamp()`, `Value::ArrayUnion(...)`, `Value::Increment(...)` or `Value::Maximum(...)`, which the
    // server applies to what it holds.

    /// Replaces the whole document.
    Future<> Set(const Fields& fields) const { return Apply(Write::Kind::Set, fields); }
    /// Replaces the named fields, and creates the document when it is missing.
    Future<> Merge(const Fields& fields) const { return Apply(Write::Kind::Merge, fields); }
    /// Replaces the named fields, and fails when the document is missing.
    Future<> Update(const Fields& fields) const { return Apply(Write::Kind::Update, fields); }
    /// As `Update`, but changes nothing unless the ArrayUnion of the field `noted` adds an element: what the same write
    /// notes there is done once on the server, whatever this device knew.
    Future<> UpdateOnce(const Fields& fields, const QString& noted) const {
        return Apply(Write::Kind::Update, fields, noted);
    }
    /// Leaves the document's sub-collections.
    Future<> Delete() const { return Apply(Write::Kind::Delete, {}); }

    /// Follows the server's state: a first snapshot, then one for each change or burst of changes, never from inside
    /// this call. Without the server nothing comes, and the listener catches up by itself when it is back. A refusal is
    /// logged.
    ListenerRegistration Listen(std::function<void(const DocumentSnapshot&)> onSnapshot) const;

private:
    friend class StoreTransaction;

    [[nodiscard]] DocumentPath Checked() const { return DocumentPath::Parse(ValidPath()); }
    Future<> Apply(Write::Kind kind, const Fields& fields, const QString& onlyIfUnionAdds = {}) const;
};

class StoreQuery;

class CollectionReference : public StoreReference {
public:
    CollectionReference() = default;
    using StoreReference::StoreReference;

    [[nodiscard]] DocumentReference Document(const QString& id) const { return ChildNamed<DocumentReference>(id); }
    /// A document with an id that the store makes.
    [[nodiscard]] DocumentReference NewDocument() const { return Document(RandomId()); }
    /// The same collection, as `account` reads and writes it.
    [[nodiscard]] CollectionReference As(const AccountStore& account) const;

    [[nodiscard]] Future<QuerySnapshot> Get(Source source = Source::Default) const;
    [[nodiscard]] StoreQuery WhereEqualTo(const QString& field, const Value& value) const;

    /// As `DocumentReference::Listen`; each snapshot holds the whole collection.
    ListenerRegistration Listen(std::function<void(const QuerySnapshot&)> onSnapshot) const;

private:
    friend class StoreQuery;

    [[nodiscard]] CollectionPath Checked() const { return CollectionPath::Parse(ValidPath()); }
    [[nodiscard]] Future<QuerySnapshot> Find(const Fields& where, Source source) const;
};

/// The documents of a collection whose fields equal given values, in type and content.
class StoreQuery {
public:
    StoreQuery(CollectionReference collection, Fields where)
        : collection(std::move(collection)), where(std::move(where)) {}

    [[nodiscard]] StoreQuery WhereEqualTo(const QString& field, const Value& value) const;
    [[nodiscard]] Future<QuerySnapshot> Get(Source source = Source::Default) const {
        return collection.Find(where, source);
    }

private:
    CollectionReference collection;
    Fields where;
};
