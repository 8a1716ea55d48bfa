/*
 * Builds, reads, compares and prints field values. A value is a type tag beside a variant, and the
 * tag decides: the readers go through Expect, which checks it before touching the content, and
 * equality compares it first. The tag is needed because several types share one content type, such
 * as Integer and Increment.
 */
#include "protocol/Value.h"

#include <QLocale>
#include <cmath>
#include <ostream>
#include <utility>

#include "protocol/Json.h"

namespace {

// The names stand in the order of Value::Type, which is the index; a new type needs its name at
// the same place.
std::string Described(Value::Type type) {
    constexpr const char* names[] = {
        "null",  "a boolean",        "an integer",         "a double",       "a text",       "a timestamp", "an array",
        "a map", "a field deletion", "a server timestamp", "an array union", "an increment", "a maximum"};
    return names[static_cast<int>(type)];
}

// Wraps the value in an array for Serialize and cuts off the brackets: [42] becomes 42. This needs
// the output to begin and end with exactly those.
QByteArray JsonText(const Value& value) {
    return Json::Serialize(QJsonArray{Json::Encode(value)}).sliced(1).chopped(1);
}

}  // namespace

Value::Value(Array elements) : Value(Type::Array, std::move(elements)) {}
Value::Value(const QStringList& texts) : Value(Array(texts.begin(), texts.end())) {}
Value::Value(Fields fields) : Value(Type::Map, std::move(fields)) {}

Value Value::DeleteField() {
    return {Type::DeleteField, std::monostate()};
}

Value Value::ServerTimestamp() {
    return {Type::ServerTimestamp, std::monostate()};
}

Value Value::ArrayUnion(Array elements) {
    return {Type::ArrayUnion, std::move(elements)};
}

Value Value::Increment(qint64 by) {
    return {Type::Increment, by};
}

Value Value::Maximum(double number) {
    return {Type::Maximum, number};
}

QString Value::TypeName() const {
    return QString::fromStdString(Described(type));
}

template <class T>
const T& Value::Expect(Type wanted) const {
    if (type != wanted) throw WrongType("Expected " + Described(wanted) + " but found " + Described(type));
    // With the tag right, std::get cannot fail, since each type is built with one content type.
    return std::get<T>(content);
}

bool Value::AsBool() const {
    return Expect<bool>(Type::Bool);
}

qint64 Value::AsInteger() const {
    return Expect<qint64>(Type::Integer);
}

int Value::AsInt() const {
    const qint64 number = AsInteger();
    // 2,147,483,648 is the first positive number refused; a bare cast would change it silently.
    if (!std::in_range<int>(number)) throw WrongType(std::to_string(number) + " does not fit a 32-bit integer");
    return static_cast<int>(number);
}

double Value::AsDouble() const {
    // Beyond 2^53 an integer may lose its last digits here.
    return IsInteger() ? static_cast<double>(AsInteger()) : Expect<double>(Type::Double);
}

QString Value::AsText() const {
    return Expect<QString>(Type::Text);
}

Timestamp Value::AsTimestamp() const {
    return Expect<Timestamp>(Type::Timestamp);
}

Array Value::AsArray() const {
    return Expect<Array>(Type::Array);
}

Fields Value::AsMap() const {
    return Expect<Fields>(Type::Map);
}

Array Value::UnionElements() const {
    return Expect<Array>(Type::ArrayUnion);
}

qint64 Value::IncrementBy() const {
    return Expect<qint64>(Type::Increment);
}

double Value::MaximumOf() const {
    return Expect<double>(Type::Maximum);
}

QString Value::ToText() const {
    switch (type) {
    case Type::Null:
        return "";
    case Type::Bool:
        return AsBool() ? "True" : "False";
    case Type::Integer:
        return QString::number(AsInteger());
    case Type::Double:
        // The shortest digits that read back as the same double, so 0.1 stays "0.1".
        return QString::number(AsDouble(), 'g', QLocale::FloatingPointShortest);
    case Type::Text:
        return AsText();
    case Type::Timestamp:
        return AsTimestamp().ToIso();
    // Arrays, maps and the sentinels end here.
    default:
        return QString::fromUtf8(JsonText(*this));
    }
}

bool Value::operator==(const Value& other) const {
    if (type != other.type) return false;
    // Otherwise a document that holds NaN would differ from itself.
    if (IsDouble() && std::isnan(AsDouble())) return std::isnan(other.AsDouble());
    // Arrays and maps compare their elements with this same operator, so NaN inside them equals
    // itself too.
    return content == other.content;
}

std::ostream& Value::Print(std::ostream& out) const {
    return out << JsonText(*this).toStdString();
}

QStringList TextForms(const Array& values) {
    QStringList texts;
    for (const Value& value : values) texts << value.ToText();
    return texts;
}
