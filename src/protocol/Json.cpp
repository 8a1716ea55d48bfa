/*
 * Turns a `Value` into Qt's JSON types and back, walking arrays and maps by recursion in both
 * directions. A type that JSON lacks is written as an object with one `$` key, and `Decode` hands
 * every such object to `DecodeTagged`. Decoding carries a depth, which bounds the recursion, and a
 * `Sentinels` flag, which lets write markers through only as direct fields of a write. An error
 * thrown deep inside gets the element or field added at each level on its way out.
 */
#include "protocol/Json.h"

#include <QCborValue>
#include <QJsonDocument>
#include <cmath>

#include "protocol/ProtocolError.h"

namespace {

// The fields of a document are decoded at depth 1 and each array or map around a value adds one,
// so a value at depth 20 passes and one at 21 is refused. A `$map` wrapper costs no level of its
// own.
constexpr int maxDepth = 20;
/// Each is compared with every stored element.
constexpr qsizetype maxUnionElements = 100;

QJsonObject Tagged(const QString& tag, const QJsonValue& content) {
    return {{tag, content}};
}

// 2.5 stays a bare number and 2.0 becomes {"$double": 2}. NaN and the infinities are sent as
// texts, because JSON has no numbers for them; they must be caught first, as an infinity also
// equals its own `trunc`.
QJsonValue EncodeDouble(double number) {
    if (std::isnan(number)) return Tagged("$double", "NaN");
    if (std::isinf(number)) return Tagged("$double", number > 0 ? "Infinity" : "-Infinity");
    // A bare whole number would come back as an integer.
    return number == std::trunc(number) ? QJsonValue(Tagged("$double", number)) : QJsonValue(number);
}

QJsonArray EncodeArray(const Array& elements) {
    QJsonArray json;
    for (const Value& element : elements) json.append(Json::Encode(element));
    return json;
}

// A map whose only key starts with `$` would be read back as a tag, so {"$delete": 1} is wrapped
// as {"$map": {"$delete": 1}}. The top-level fields of a document need no wrapper, because
// `DecodeFields` goes straight to `DecodeMap`, which looks for no tag on the object itself.
QJsonObject EncodeMap(const Fields& fields) {
    const bool looksTagged = fields.size() == 1 && fields.firstKey().startsWith('$');
    return looksTagged ? Tagged("$map", Json::EncodeFields(fields)) : Json::EncodeFields(fields);
}

// Whether a tag that tells the store what to do, such as `$delete` or `$increment`, may stand at
// this place. `Allowed` reaches only the direct fields of a write: array elements and the fields
// of nested maps are decoded with `Refused`.
enum class Sentinels { Refused, Allowed };

Value Decode(const QJsonValue& json, int depth, Sentinels sentinels);

Array DecodeArray(const QJsonValue& json, int depth) {
    if (!json.isArray()) throw ProtocolError::Invalid("expected an array");
    const QJsonArray array = json.toArray();
    Array elements;
    elements.reserve(array.size());
    try {
        for (const QJsonValue element : array) elements.append(Decode(element, depth + 1, Sentinels::Refused));
    } catch (const ProtocolError& error) {
        // Only decoded elements have been appended, so the size is the zero-based index of the one
        // that failed: a fault in the third gives "element 2".
        throw error.At(QString("element %1").arg(elements.size()));
    }
    return elements;
}

Fields DecodeMap(const QJsonValue& json, int depth, Sentinels sentinels) {
    if (!json.isObject()) throw ProtocolError::Invalid("expected an object of fields");
    const QJsonObject object = json.toObject();
    Fields fields;
    for (auto member = object.begin(); member != object.end(); ++member) {
        try {
            fields.insert(member.key(), Decode(member.value(), depth + 1, sentinels));
        } catch (const ProtocolError& error) {
            throw error.At(QString("field \"%1\"").arg(member.key().left(80)));
        }
    }
    return fields;
}

double DecodeDouble(const QJsonValue& json) {
    if (json.isDouble()) return json.toDouble();
    if (json == "NaN") return qQNaN();
    if (json == "Infinity") return qInf();
    if (json == "-Infinity") return -qInf();
    throw ProtocolError::Invalid("$double takes a number");
}

Value DecodeUnion(const QJsonValue& json, int depth) {
    // The size is checked before any element is decoded. Content that is no array counts as empty
    // here and is refused by `DecodeArray`.
    if (json.toArray().size() > maxUnionElements)
        throw ProtocolError::Invalid("$arrayUnion takes at most 100 elements");
    return Value::ArrayUnion(DecodeArray(json, depth));
}

Value DecodeIncrement(const QJsonValue& json) {
    if (!QCborValue::fromJsonValue(json).isInteger()) throw ProtocolError::Invalid("$increment takes a whole number");
    return Value::Increment(json.toInteger());
}

Value DecodeMaximum(const QJsonValue& json) {
    if (!json.isDouble()) throw ProtocolError::Invalid("$maximum takes a number");
    return Value::Maximum(json.toDouble());
}

// Tags that stand for stored values work everywhere, and the write markers only under `Allowed`. A
// marker in the wrong place and an unknown tag both fall through to the same error at the end. The
// content of `$delete` and `$serverTimestamp` is not looked at.
Value DecodeTagged(const QString& tag, const QJsonValue& content, int depth, Sentinels sentinels) {
    if (tag == u"$timestamp") {
        if (const auto time = Timestamp::Parse(content.toString())) return *time;
        throw ProtocolError::Invalid("$timestamp takes a time such as \"2026-01-31T08:00:00Z\"");
    }
    if (tag == u"$double") return DecodeDouble(content);
    if (tag == u"$map") return DecodeMap(content, depth, Sentinels::Refused);
    if (sentinels == Sentinels::Allowed) {
        if (tag == u"$delete") return Value::DeleteField();
        if (tag == u"$serverTimestamp") return Value::ServerTimestamp();
        if (tag == u"$arrayUnion") return DecodeUnion(content, depth);
        if (tag == u"$increment") return DecodeIncrement(content);
        if (tag == u"$maximum") return DecodeMaximum(content);
    }
    throw ProtocolError::Invalid(tag.left(80) + " is not allowed here");
}

Value Decode(const QJsonValue& json, int depth, Sentinels sentinels) {
    if (depth > maxDepth) throw ProtocolError::Invalid("nested too deeply");
    switch (json.type()) {
    case QJsonValue::Bool:
        return json.toBool();
    case QJsonValue::Double:
        // Only the CBOR view tells which of the two number types Qt holds.
        return QCborValue::fromJsonValue(json).isInteger() ? Value(json.toInteger()) : Value(json.toDouble());
    case QJsonValue::String:
        return json.toString();
    case QJsonValue::Array:
        return DecodeArray(json, depth);
    case QJsonValue::Object: {
        const QJsonObject object = json.toObject();
        // Exactly one key that starts with `$` makes a tag, so an unknown one is an error and not
        // a map. With two keys or more the object is a plain map, whatever the keys are.
        if (object.size() == 1 && object.begin().key().startsWith('$')) {
            return DecodeTagged(object.begin().key(), object.begin().value(), depth, sentinels);
        }
        return DecodeMap(json, depth, Sentinels::Refused);
    }
    default:
        return {};
    }
}

// An absent key gives an undefined value, whose type matches none that the callers ask for, so a
// missing member and one of the wrong type end in the same error.
QJsonValue Member(const QJsonObject& object, const char* key, QJsonValue::Type type, const char* described) {
    QJsonValue member = object[QLatin1String(key)];
    if (member.type() != type) throw ProtocolError::Invalid(QString("\"%1\" must be %2").arg(key, described));
    return member;
}

}  // namespace

// Each case returns, so a new `Value::Type` needs a case here: without one it would run into
// `Q_UNREACHABLE`, which is undefined behaviour. Its tag must also be known to `DecodeTagged` to
// be read back.
QJsonValue Json::Encode(const Value& value) {
    switch (value.GetType()) {
    case Value::Type::Null:
        return QJsonValue::Null;
    case Value::Type::Bool:
        return value.AsBool();
    case Value::Type::Integer:
        return value.AsInteger();
    case Value::Type::Double:
        return EncodeDouble(value.AsDouble());
    case Value::Type::Text:
        return value.AsText();
    case Value::Type::Timestamp:
        return Tagged("$timestamp", value.AsTimestamp().ToIso());
    case Value::Type::Array:
        return EncodeArray(value.AsArray());
    case Value::Type::Map:
        return EncodeMap(value.AsMap());
    case Value::Type::DeleteField:
        return Tagged("$delete", true);
    case Value::Type::ServerTimestamp:
        return Tagged("$serverTimestamp", true);
    case Value::Type::ArrayUnion:
        return Tagged("$arrayUnion", EncodeArray(value.UnionElements()));
    case Value::Type::Increment:
        return Tagged("$increment", value.IncrementBy());
    case Value::Type::Maximum:
        return Tagged("$maximum", value.MaximumOf());
    }
    Q_UNREACHABLE();
}

QJsonObject Json::EncodeFields(const Fields& fields) {
    QJsonObject json;
    for (const auto& [name, value] : fields.asKeyValueRange()) json.insert(name, Encode(value));
    return json;
}

Fields Json::DecodeFields(const QJsonValue& json) {
    return DecodeMap(json, 0, Sentinels::Refused);
}

// {"a": {"$increment": 1}} is accepted, but the same marker inside an array or a nested map of the
// write is refused.
Fields Json::DecodeWrittenFields(const QJsonValue& json) {
    return DecodeMap(json, 0, Sentinels::Allowed);
}

QByteArray Json::Serialize(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray Json::Serialize(const QJsonArray& array) {
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

QJsonObject Json::ParseObject(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError) {
        const QByteArray before = text.left(error.offset);
        throw ProtocolError::Invalid(QString("line %1, column %2: %3")
                                         .arg(before.count('\n') + 1)
                                         .arg(before.size() - before.lastIndexOf('\n'))
                                         .arg(error.errorString()));
    }
    if (!document.isObject()) throw ProtocolError::Invalid("expected a JSON object");
    return document.object();
}

QByteArray Json::SerializeFields(const Fields& fields) {
    return Serialize(EncodeFields(fields));
}

Fields Json::ParseFields(const QByteArray& text) {
    return DecodeFields(ParseObject(text));
}

QString Json::TextAt(const QJsonObject& object, const char* key) {
    return Member(object, key, QJsonValue::String, "a text").toString();
}

qint64 Json::CountAt(const QJsonObject& object, const char* key) {
    // A missing key, a text and a fraction such as 1.5 all give the default of -1, so one test
    // refuses them together with real negatives.
    const qint64 count = object[QLatin1String(key)].toInteger(-1);
    if (count < 0) throw ProtocolError::Invalid(QString("\"%1\" must be a whole number from 0 up").arg(key));
    return count;
}

QJsonArray Json::ArrayAt(const QJsonObject& object, const char* key) {
    return Member(object, key, QJsonValue::Array, "an array").toArray();
}

QJsonObject Json::ObjectAt(const QJsonObject& object, const char* key) {
    return Member(object, key, QJsonValue::Object, "an object").toObject();
}
