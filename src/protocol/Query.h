#pragma once

#include <algorithm>

#include "protocol/Path.h"
#include "protocol/Value.h"

/// The documents of a collection whose fields have the values in `where`; all of them when it is empty.
struct Query {
    CollectionPath collection;
    Fields where;

    [[nodiscard]] bool Matches(const Fields& fields) const {
        return std::all_of(where.keyBegin(), where.keyEnd(),
                           [&](const QString& name) { return fields.contains(name) && fields[name] == where[name]; });
    }
};
