#pragma once

#include <algorithm>

#include "protocol/Path.h"

/// The order in which the server lists a collection: by the UTF-8 bytes of the ids.
[[nodiscard]] inline bool IsListedBefore(const Path& a, const Path& b) {
    // UTF-16 sorts the same way, except that its surrogates stand for the highest characters.
    const auto rank = [](QChar unit) { return unit.unicode() + (unit.isSurrogate() ? 0x10000 : 0); };
    return std::ranges::lexicographical_compare(a.Text(), b.Text(), {}, rank, rank);
}
