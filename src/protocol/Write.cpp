#include "protocol/Write.h"

#include "protocol/Json.h"
#include "protocol/ProtocolError.h"

namespace {

const QStringList kindNames = {"set", "merge", "update", "delete"};

Array Union(const Value& stored, const Array& additions) {
    Array elements = stored.IsArray() ? stored.AsArray() : Array();
    for (const Value& addition : additions) {
        if (!elements.contains(addition)) elements.append(addition);
    }
    return elements;
}

}  // namespace

std::optional<Fields> Write::ApplyTo(const std::optional<Fields>& before, Timestamp now) const {
    if (kind == Kind::Delete) return std::nullopt;
    if (!before) CheckAppliesToMissing();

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
    return json;
}

Write Write::FromJson(const QJsonObject& json) {
    const qsizetype kind = kindNames.indexOf(Json::TextAt(json, "kind"));
    if (kind < 0) throw ProtocolError::Invalid("\"kind\" must be one of " + kindNames.join(", "));

    Write write{static_cast<Kind>(kind), DocumentPath::Parse(Json::TextAt(json, "path"))};
    try {
        if (write.kind != Kind::Delete) write.fields = Json::DecodeWrittenFields(json[u"fields"]);
    } catch (const ProtocolError& error) {
        throw error.At(write.path.Text());
    }
    return write;
}
