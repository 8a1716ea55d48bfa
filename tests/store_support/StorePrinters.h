#pragma once

#include <ostream>

#include "store/References.h"

// How failures show the store's values. A reference shows its path, not the account it acts for.

inline void PrintReference(const StoreReference& reference, std::ostream* out) {
    *out << reference.Path().toStdString();
    if (!reference.IsValid()) *out << " (not valid)";
}

inline void PrintTo(const DocumentReference& document, std::ostream* out) {
    PrintReference(document, out);
}
inline void PrintTo(const CollectionReference& collection, std::ostream* out) {
    PrintReference(collection, out);
}
