/*
 * Reads and writes documents as rows whose fields stay JSON text, which goes into messages as it
 * is. A version of 0 marks a missing document throughout: Get returns such a row, Put deletes for
 * it, and Encode sends it with null fields. ReserveVersions hands out the numbers for new rows,
 * and Put also announces each path to the transaction around it.
 */
#include "server/storage/DocumentTable.h"

#include "protocol/Json.h"

namespace Server {

namespace {

/// Rows of collection, id, version and fields.
QList<DocumentRow> Documents(const Database::Rows& rows) {
    QList<DocumentRow> documents;
    for (const QVariantList& row : rows) {
        // Parse throws on a path that it refuses, so one such row would fail the whole read.
        documents.append({CollectionPath::Parse(row[0].toString()).Document(row[1].toString()), row[2].toLongLong(),
                          row[3].toByteArray()});
    }
    return documents;
}

}  // namespace

std::optional<Fields> DocumentRow::Parse() const {
    return Exists() ? std::optional(Json::ParseFields(json)) : std::nullopt;
}

QByteArray DocumentRow::Encode() const {
    // A path holds no control characters, so these are all the escapes that it can need.
    const QByteArray quoted = path.Text().toUtf8().replace('\\', "\\\\").replace('"', "\\\"");
    return R"({"path":")" + quoted + R"(","version":)" + QByteArray::number(version) + R"(,"fields":)" + json + '}';
}

QByteArray DocumentRow::EncodeMember(const QList<DocumentRow>& rows) {
    QByteArrayList encoded;
    for (const DocumentRow& row : rows) encoded.append(row.Encode());
    return EncodeMember(encoded);
}

QByteArray DocumentRow::EncodeMember(const QByteArrayList& encodedRows) {
    return R"("documents":[)" + encodedRows.join(',') + ']';
}

DocumentRow DocumentTable::Get(const DocumentPath& path) {
    const auto rows = database.Run("SELECT version, fields FROM documents WHERE collection = ? AND id = ?",
                                   {path.Parent().Text(), path.Id()});
    if (rows.isEmpty()) return {path};
    return {path, rows[0][0].toLongLong(), rows[0][1].toByteArray()};
}

QList<DocumentRow> DocumentTable::List(const CollectionPath& collection) {
    QList<DocumentRow> documents;
    for (const QVariantList& row : database.Run(
             "SELECT id, version, fields FROM documents WHERE collection = ? ORDER BY id", {collection.Text()})) {
        documents.append({collection.Document(row[0].toString()), row[1].toLongLong(), row[2].toByteArray()});
    }
    return documents;
}

QList<DocumentRow> DocumentTable::Tree(const QString& root) {
    // For the document classes/a, the row itself is found by the collection classes and the id a,
    // and everything below it by collections between classes/a/ and classes/a0, such as
    // classes/a/students but not classes/ab. For a collection the flag is 0, so the id is ignored
    // and all its documents match.
    const bool isDocument = Path::NamesDocument(root);
    const QString collection = (isDocument ? DocumentPath::Parse(root).Parent() : CollectionPath::Parse(root)).Text();
    // '0' follows '/', so the range holds exactly the collections below the root.
    return Documents(
        database.Run("SELECT collection, id, version, fields FROM documents WHERE (collection > ? AND collection < ?)"
                     " OR (collection = ? AND (? = 0 OR id = ?)) ORDER BY collection, id",
                     {root + '/', root + '0', collection, int(isDocument), root.section('/', -1)}));
}

QList<DocumentRow> DocumentTable::All() {
    return Documents(database.Run("SELECT collection, id, version, fields FROM documents ORDER BY collection, id"));
}

qint64 DocumentTable::ReserveVersions(qint64 count) {
    // With 10 stored and a count of 3, the counter becomes 13 and the caller owns 11 to 13.
    // Reading and writing are separate statements, so it is the transaction's lock that keeps two
    // servers from getting the same numbers.
    const qint64 last = database.Run("SELECT value FROM counters WHERE name = 'version'")[0][0].toLongLong();
    database.Run("UPDATE counters SET value = ? WHERE name = 'version'", {last + count});
    return last + 1;
}

void DocumentTable::Put(const DocumentRow& row) {
    if (row.Exists()) {
        database.Run(
            "INSERT INTO documents VALUES (?, ?, ?, ?)"
            " ON CONFLICT (collection, id) DO UPDATE SET version = excluded.version, fields = excluded.fields",
            {row.path.Parent().Text(), row.path.Id(), row.version, QString::fromUtf8(row.json)});
    } else {
        database.Run("DELETE FROM documents WHERE collection = ? AND id = ?",
                     {row.path.Parent().Text(), row.path.Id()});
    }
    database.AnnounceDocument(row.path.Text());
}

}  // namespace Server
