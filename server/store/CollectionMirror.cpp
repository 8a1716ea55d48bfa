#include "server/store/CollectionMirror.h"

namespace Server {

void CollectionMirror::MarkChanged(const DocumentPath& document) {
    changed.insert(document);
    // Reading it all is no dearer by now, and the set stays bounded when nobody new comes.
    if (changed.size() > encodedRows.size()) *this = {};
}

QByteArray CollectionMirror::Encode(DocumentTable& documents, const CollectionPath& collection) {
    if (!isLoaded) {
        for (const DocumentRow& row : documents.List(collection)) Put(row);
        isLoaded = true;
    }
    for (const DocumentPath& path : changed) Put(documents.Get(path));
    changed.clear();

    QByteArrayList rows;
    for (const auto& [id, row] : encodedRows) rows.append(row);
    return DocumentRow::EncodeMember(rows);
}

void CollectionMirror::Put(const DocumentRow& row) {
    const QByteArray id = row.path.Id().toUtf8();
    if (row.Exists()) {
        encodedRows.insert_or_assign(id, row.Encode());
    } else {
        encodedRows.erase(id);
    }
}

}  // namespace Server
