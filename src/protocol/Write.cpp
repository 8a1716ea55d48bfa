/*
 * Works out what a write does to a document, and turns writes into JSON and back. ApplyTo touches
 * no storage: it takes the document before and returns the one after, resolving the sentinels
 * against the fields as they stand.
 */
#include "protocol/Write.h"

#include <algorithm>
#include <cmath>

#include "protocol/Json.h"
#include "protocol/ProtocolError.h"

namespace {

// In the order of Write::Kind, since ToJson and FromJson convert by index.
const QStringList kindNames = {"set", "merge", "update", "delete"};

// A stored value that is no array counts as empty. Each addition is compared with the growing
// list, so duplicates go in once: [a] with [b, b, a] gives [a, b].
Array Union(const Value& stored, const Array& additions) {
    Array elements = stored.IsArray() ? stored.AsArray() : Array();
    for (const Value& addition : additions) {
        if (!elements.contains(addition)) elements.append(addition);
    }
    return elements;
}

// True exactly when Union would append something.
bool UnionAdds(const Value& stored, const Array& additions) {
    const Array elements = stored.IsArray() ? stored.AsArray() : Array();
    return std::ranges::any_of(additions, [&](const Value& addition) { return !elements.contains(addition); });
}

/// Whole numbers such as balances are read as 32-bit values.
Value Incremented(const Value& stored, qint64 by) {
    // Anything but a finite number counts as 0.
    qint64 number = 0;
    if (stored.IsInteger()) number = stored.AsInteger();
    if (stored.IsDouble() && std::isfinite(stored.AsDouble())) number = std::llround(stored.AsDouble());
    // Both lie within 64 bits, once the stored number is brought within 32.
    number = std::clamp<qint64>(number, 0, std::numeric_limits<int>::max());
    by = std::clamp<qint64>(by, -qint64{std::numeric_limits<int>::max()}, std::numeric_limits<int>::max());
    // The result stops at either end: 5 with -8 gives 0, and 2,147,483,647 with 1 stays.
    return std::clamp<qint64>(number + by, 0, std::numeric_limits<int>::max());
}

Value Raised(const Value& stored, double number) {
    const bool isNumber = stored.IsInteger() || (stored.IsDouble() && !std::isnan(stored.AsDouble()));
    // A stored number that is at least as large is returned untouched, so integer 7 against 5
    // stays an integer; against 9 it becomes the double 9.0.
    return isNumber && stored.AsDouble() >= number ? stored : Value(number);
}

constexpr auto conditionMember = "onlyIfUnionAdds";

}  // namespace

std::optional<Fields> Write::ApplyTo(const std::optional<Fields>& before, Timestamp now) const {
    // Comes before the check for a missing document, so deleting one that is not there succeeds.
    if (kind == Kind::Delete) return std::nullopt;
    if (!before) CheckAppliesToMissing();
    if (!onlyIfUnionAdds.isEmpty()) {
        const Array additions = fields.value(onlyIfUnionAdds).UnionElements();
        // Drops the whole write, not just the union: when the stored array already holds the
        // additions, an increment beside them is not applied again.
        if (!UnionAdds(before.value_or(Fields()).value(onlyIfUnionAdds), additions)) return before;
    }

    // A Set starts empty, so its sentinels find nothing stored: an increment by 3 gives 3.
    Fields after = kind == Kind::Set ? Fields() : before.value_or(Fields());
    for (const auto& [name, value] : fields.asKeyValueRange()) {
        switch (value.GetType()) {
        case Value::Type::DeleteField:
            after.remove(name);
            break;
        case Value::Type::ServerTimestamp:
            after.insert(name, now);
            break;
        case Value::Type::ArrayUnion:
            after.insert(name, Union(after.value(name), value.UnionElements()));
            break;
        case Value::Type::Increment:
            after.insert(name, Incremented(after.value(name), value.IncrementBy()));
            break;
        case Value::Type::Maximum:
            after.insert(name, Raised(after.value(name), value.MaximumOf()));
            break;
        default:
            after.insert(name, value);
        }
    }
    return after;
}

void Write::CheckAppliesToMissing() const {
    if (kind == Kind::Update) throw ProtocolError(ErrorCode::NotFound, "No document to update: " + path.Text());
}

QJsonObject Write::ToJson() const {
    QJsonObject json{{"kind", kindNames[static_cast<int>(kind)]}, {"path", path.Text()}};
    if (kind != Kind::Delete) json.insert("fields", Json::EncodeFields(fields));
    if (!onlyIfUnionAdds.isEmpty()) json.insert(conditionMember, onlyIfUnionAdds);
    return json;
}

Write Write::FromJson(const QJsonObject& json) {
    const qsizetype kind = kindNames.indexOf(Json::TextAt(json, "kind"));
    if (kind < 0) throw ProtocolError::Invalid("\"kind\" must be one of " + kindNames.join(", "));

    // Parsed outside the try, because the handler needs the path to name the place.
    Write write{static_cast<Kind>(kind), DocumentPath::Parse(Json::TextAt(json, "path"))};
    try {
        if (write.kind != Kind::Delete) write.fields = Json::DecodeWrittenFields(json[u"fields"]);
        if (json.contains(conditionMember)) {
            write.onlyIfUnionAdds = Json::TextAt(json, conditionMember);
            // A missing field reads as null and is refused too, as is a condition on a delete,
            // whose fields stay empty. ApplyTo relies on this, since UnionElements throws for
            // other types.
            if (write.fields.value(write.onlyIfUnionAdds).GetType() != Value::Type::ArrayUnion) {
                throw ProtocolError::Invalid(
                    QString("\"%1\" must name a field that is an $arrayUnion").arg(conditionMember));
            }
        }
    } catch (const ProtocolError& error) {
        throw error.At(write.path.Text());
    }
    return write;
}
