#pragma once

#include "protocol/Path.h"
#include "protocol/Value.h"
#include "server/storage/Database.h"

namespace Server {

/// A document with its fields still as JSON text: most are sent on without ever being parsed.
struct DocumentRow {
    DocumentPath path;
    qint64 version = 0;
    QByteArray json = "null";

    [[nodiscard]] bool Exists() const { return version != 0; }
    [[nodiscard]] std::optional<Fields> Parse() const;
    /// As it travels in a message.
    [[nodiscard]] QByteArray Encode() const;
    /// The "documents" member of a message.
    [[nodiscard]] static QByteArray EncodeMember(const QList<DocumentRow>& rows);
    [[nodiscard]] static QByteArray EncodeMember(const QByteArrayList& encodedRows);
};

class DocumentTable {
public:
    explicit DocumentTable(Database& database) : database(database) {}

    [[nodiscard]] DocumentRow Get(const DocumentPath& path);
    /// In id order.
    [[nodiscard]] QList<DocumentRow> List(const CollectionPath& collection);
    /// Everything at and below a document or a collection.
    [[nodiscard]] QList<DocumentRow> Tree(const QString& root);
    [[nodiscard]] QList<DocumentRow> All();

    // Only inside a transaction.

    /// The first of `count` version numbers that are above every earlier one, a deleted document's too.
    [[nodiscard]] qint64 ReserveVersions(qint64 count);
    /// Stores the row, or removes the document when the row says that it does not exist.
    void Put(const DocumentRow& row);

private:
    Database& database;
};

}  // namespace Server
