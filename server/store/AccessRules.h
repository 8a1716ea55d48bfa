#pragma once

#include <functional>
#include <optional>

#include "protocol/Path.h"
#include "protocol/Value.h"
#include "server/Caller.h"

namespace Server {

/// How much of a document a caller may read.
enum class Sight { Nothing, RosterFields, Whole };

/// A write that a caller asks for. No value stands for a missing document.
struct Change {
    const Caller& caller;
    const DocumentPath& path;
    const std::optional<Fields>& before;
    const std::optional<Fields>& after;
    qsizetype bytesAfter;
    /// Reads another document, as the commit has left it so far.
    std::function<std::optional<Fields>(const DocumentPath&)> read;
};

/// Who may do what; the table is in AccessRules.cpp.
namespace AccessRules {

[[nodiscard]] Sight SightOf(const Caller& caller, const DocumentPath& document);
/// What the caller may read of every document in the collection, whatever its id.
[[nodiscard]] Sight SightOf(const Caller& caller, const CollectionPath& collection);
[[nodiscard]] bool Allow(const Change& change);

enum class Asked { ByExactPath, InAList };
/// What is left of a student record for Sight::RosterFields.
[[nodiscard]] Fields RosterFields(const Fields& record, Asked asked);

}  // namespace AccessRules

}  // namespace Server
