/*
 * Finds a student by reading their record in one class after another until one exists. `Begin`
 * loads the classes, and `Next` goes on from the position kept in the lookup, so a repeated call
 * searches only the classes after the last match. Both go through the `Read` helpers, which pick
 * the kind of fetch from `reads`.
 */
#include "data/StudentLookup.h"

#include "data/Paths.h"

namespace {

Task<std::optional<QuerySnapshot>> Read(CollectionReference collection, LookupReads reads) {
    // `fetch` points into `reads`, which is taken by value so that it lives as long as the
    // suspended coroutine.
    if (const auto* fetch = std::get_if<CacheFirstFetch>(&reads)) {
        co_return co_await fetch->GetCollectionCacheFirst(collection);
    }
    if (std::holds_alternative<ServerOnlyReads>(reads)) co_return co_await GetCollectionServerFirst(collection);
    co_return co_await collection.Get();
}

Task<std::optional<DocumentSnapshot>> Read(DocumentReference document, LookupReads reads) {
    if (const auto* fetch = std::get_if<CacheFirstFetch>(&reads)) {
        co_return co_await fetch->GetDocumentCacheFirst(document);
    }
    if (std::holds_alternative<ServerOnlyReads>(reads)) co_return co_await GetDocumentServerFirst(document);
    co_return co_await document.Get();
}

}  // namespace

Task<StudentLookup> StudentLookup::Begin(AccountStore store, QString recordId, LookupReads reads) {
    StudentLookup lookup(recordId, reads);
    if (recordId.isEmpty()) co_return lookup;
    // When the read gives no result the list stays empty, and `Next` then returns none at once.
    if (const auto classes = co_await Read(Paths::Classes(store), reads)) lookup.classes = classes->Documents();
    co_return lookup;
}

Task<std::optional<Enrolment>> StudentLookup::Next(std::function<void(const QString&)> onClass) {
    while (searched < classes.size()) {
        // The position moves on before the read, so no class is searched twice.
        const DocumentSnapshot classRecord = classes.at(searched++);
        if (onClass) onClass(classRecord.Id());
        const auto student = co_await Read(Paths::Students(classRecord.Reference()).Document(recordId), reads);
        if (student && student->Exists()) co_return Enrolment{classRecord, *student};
    }
    co_return std::nullopt;
}

Task<std::optional<Enrolment>> FindStudent(AccountStore store, QString uid, LookupReads reads) {
    StudentLookup lookup = co_await StudentLookup::Begin(store, uid, reads);
    co_return co_await lookup.Next();
}
