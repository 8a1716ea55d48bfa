#pragma once

#include <map>
#include <set>

#include "server/storage/DocumentTable.h"

namespace Server {

/// A collection that somebody listens to, kept encoded for the next listener. A class subscribes all at once, as after
/// a restart, and reading every participant again for each of them takes so long that they give up and start over.
class CollectionMirror {
public:
    void MarkChanged(const DocumentPath& document);

    /// The reply's `documents` member. Only the first call reads the whole collection.
    [[nodiscard]] QByteArray Encode(DocumentTable& documents, const CollectionPath& collection);

private:
    void Put(const DocumentRow& row);

    bool isLoaded = false;
    /// By the UTF-8 bytes of the id, which is the order of a list.
    std::map<QByteArray, QByteArray> encodedRows;
    std::set<DocumentPath> changed;
};

}  // namespace Server
