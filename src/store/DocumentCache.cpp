/*
 * Keeps documents and the list of answered queries in SQLite, so that reads can be met without the
 * server. A lookup has three outcomes: the document, the knowledge that it is missing, or nothing
 * known. `Put` records either of the first two, and `Forget` goes back to the third.
 * `storedVersions` remembers in memory which version this run has stored, so that late news does
 * not overwrite newer. Database work after construction runs inside `Attempt`, so a failure is
 * logged and the read counts as unknown.
 */
#include "store/DocumentCache.h"

#include <QSet>
#include <limits>

#include "platform/Log.h"
#include "protocol/Json.h"

namespace {

// The text is the key of an answered query. `WasAnswered` relies on an empty filter giving `{}`.
QString FilterText(const Fields& where) {
    return QString::fromUtf8(Json::SerializeFields(where));
}

DocumentState StateOf(const DocumentPath& path, const QVariant& fields) {
    if (fields.isNull()) return {path};
    return {path, Json::ParseFields(fields.toByteArray())};
}

}  // namespace

// `Put` and `PutAnswer` depend on these primary keys: their conflict clauses replace a document's
// row and skip an answer that is already listed.
DocumentCache::DocumentCache(const QString& file)
    : database(file, LocalDatabase::Durability::AppCrash,
               {// Null fields stand for a document that is known to be missing.
                "CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, fields BLOB, "
                "PRIMARY KEY (collection, id))",
                // The queries that the server has answered; the empty filter is the whole collection.
                "CREATE TABLE IF NOT EXISTS answered (collection TEXT NOT NULL, filter TEXT NOT NULL, "
                "PRIMARY KEY (collection, filter)) WITHOUT ROWID"}) {}

std::optional<DocumentState> DocumentCache::Find(const DocumentPath& path) {
    std::optional<DocumentState> found;
    Attempt([&] {
        const auto rows = database.Run("SELECT fields FROM documents WHERE collection = ? AND id = ?",
                                       {path.Parent().Text(), path.Id()});
        if (!rows.isEmpty()) {
            found = StateOf(path, rows[0][0]);
        } else if (WasAnswered({path.Parent()})) {
            // No row, but the whole collection is known, so the document does not exist. Without
            // that answer the result stays empty, for unknown.
            found = DocumentState{path};
        }
    });
    return found;
}

// Gives every existing document of the collection, not only those that match; the caller still has
// to apply the filter.
std::optional<QList<DocumentState>> DocumentCache::FindCandidates(const Query& query) {
    std::optional<QList<DocumentState>> found;
    Attempt([&] {
        if (WasAnswered(query)) found = ExistingIn(query.collection);
    });
    return found;
}

void DocumentCache::Remember(const DocumentState& document) {
    Attempt([&] { Put(document); });
}

void DocumentCache::Remember(const Query& query, const QList<DocumentState>& answer) {
    // No stored version exceeds this limit, so a document absent from the answer counts as gone.
    // Listed ones are still compared by their own versions.
    Attempt([&] { PutAnswer(query, answer, std::numeric_limits<qint64>::max()); });
}

void DocumentCache::RememberHeard(const Path& path, const QList<DocumentState>& whole, qint64 heardUpTo) {
    Attempt([&] {
        if (!Path::NamesDocument(path.Text())) return PutAnswer({CollectionPath::Parse(path.Text())}, whole, heardUpTo);
        // An empty list means that the document was heard to be missing.
        const DocumentState heard = whole.value(0, DocumentState{DocumentPath::Parse(path.Text())});
        if (!IsOlderThanStored(heard, heardUpTo)) Put(heard);
    });
}

void DocumentCache::RememberCommit(const QList<Write>& writes, const QList<DocumentState>& written) {
    for (const Write& write : writes) {
        const auto document = std::ranges::find(written, write.path, &DocumentState::path);
        // A write whose result is not in `written` leaves the document unknown, so it is
        // forgotten. Each has its own attempt, so that one failure does not keep the rest from
        // being recorded.
        Attempt([&] { document == written.end() ? Forget(write.path) : Put(*document); });
    }
}

void DocumentCache::Attempt(const std::function<void()>& work) {
    try {
        work();
    } catch (const Failure& failure) {
        // A failed transaction may leave versions here for rows that were not stored, and `Put`
        // would then skip writing them.
        storedVersions.clear();
        Log::Error("[Store] The cache failed: {0}", failure.what());
    }
}

void DocumentCache::PutAnswer(const Query& query, const QList<DocumentState>& answer, qint64 knownUpTo) {
    database.InTransaction([&] {
        QSet<DocumentPath> listed;
        for (const DocumentState& document : answer) {
            if (!IsOlderThanStored(document, knownUpTo)) Put(document);
            // Listed even when its news was too old to store, or the loop below would take it for
            // a document that has left the answer.
            listed.insert(document.path);
        }
        for (const DocumentState& known : ExistingIn(query.collection)) {
            // Suppose the answer is known up to 10. A document stored at version 12 is newer and
            // stays; one stored at 8, or not stored in this run, has left the answer.
            if (listed.contains(known.path) || !query.Matches(*known.fields) ||
                IsOlderThanStored({known.path}, knownUpTo)) {
                continue;
            }
            // A document that has left a filtered answer may be gone, or only have changed.
            query.where.isEmpty() ? Put({known.path}) : Forget(known.path);
        }
        // Must follow the loop, because `Forget` deletes the collection's answered entries, this
        // query's included.
        database.Run("INSERT OR IGNORE INTO answered VALUES (?, ?)",
                     {query.collection.Text(), FilterText(query.where)});
    });
}

// An answer for the whole collection covers any filter on it.
bool DocumentCache::WasAnswered(const Query& query) {
    return !database
                .Run("SELECT 1 FROM answered WHERE collection = ? AND filter IN (?, '{}')",
                     {query.collection.Text(), FilterText(query.where)})
                .isEmpty();
}

QList<DocumentState> DocumentCache::ExistingIn(const CollectionPath& collection) {
    QList<DocumentState> documents;
    for (const QVariantList& row :
         database.Run("SELECT id, fields FROM documents WHERE collection = ? AND fields IS NOT NULL ORDER BY id",
                      {collection.Text()})) {
        documents.append(StateOf(collection.Document(row[0].toString()), row[1]));
    }
    return documents;
}

// A document not stored in this run counts as -1, so news of it is accepted. Equal versions are
// not older.
bool DocumentCache::IsOlderThanStored(const DocumentState& document, qint64 knownUpTo) const {
    // Versions grow across all documents. A document that exists carries its own; of one that does not, it is known
    // only that it was missing as of `knownUpTo`.
    return storedVersions.value(document.path, -1) > (document.fields ? document.version : knownUpTo);
}

void DocumentCache::Put(const DocumentState& document) {
    // The same version has the same content, so the write is saved.
    if (storedVersions.value(document.path, -1) == document.version) return;
    const QVariant fields = document.fields ? Json::SerializeFields(*document.fields) : QVariant();
    database.Run("INSERT INTO documents VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET fields = excluded.fields",
                 {document.path.Parent().Text(), document.path.Id(), fields});
    // Set only after the write, so that a failed one is not taken for stored.
    storedVersions.insert(document.path, document.version);
}

// Unlike a row with null fields, which says that the document is missing, this leaves nothing
// known about it.
void DocumentCache::Forget(const DocumentPath& path) {
    storedVersions.remove(path);
    // Without this document neither the collection nor any answer that may have held it is known in full.
    database.Run("DELETE FROM answered WHERE collection = ?", {path.Parent().Text()});
    database.Run("DELETE FROM documents WHERE collection = ? AND id = ?", {path.Parent().Text(), path.Id()});
}
