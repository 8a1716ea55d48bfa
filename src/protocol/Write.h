#pragma once

#include <QJsonObject>
#include <optional>

#include "protocol/Path.h"
#include "protocol/Value.h"

/// One change of one document.
struct Write {
    enum class Kind {
        Set,     ///< replaces the document
        Merge,   ///< replaces the named top-level fields; creates the document when it is missing
        Update,  ///< as Merge, but fails when the document is missing
        Delete,  ///< leaves the sub-collections
    };

    Kind kind;
    DocumentPath path;
    Fields fields;
    /// Names a field of `fields` that is an ArrayUnion: unless that union adds an element, the write changes nothing.
    /// So a payment noted in the same document is made once, whatever the writer knew of it.
    QString onlyIfUnionAdds;

    /// The document after this write; no value stands for a missing document. `now` fills the server timestamps.
    /// Throws ProtocolError (NotFound) for an update of a missing document.
    [[nodiscard]] std::optional<Fields> ApplyTo(const std::optional<Fields>& before, Timestamp now) const;
    /// That check by itself.
    void CheckAppliesToMissing() const;

    [[nodiscard]] QJsonObject ToJson() const;
    /// Throws ProtocolError for a write that no server would take, such as one with a sentinel inside an array.
    [[nodiscard]] static Write FromJson(const QJsonObject& json);
};
