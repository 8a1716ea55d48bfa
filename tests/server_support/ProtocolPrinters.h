#pragma once

#include <ostream>

#include "protocol/Value.h"

// How failures show documents: as JSON, names and all, rather than as a list of the values alone.
inline void PrintTo(const Fields& fields, std::ostream* out) {
    *out << Value(fields);
}
