#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <concepts>
#include <iosfwd>
#include <variant>

#include "protocol/Failure.h"
#include "protocol/Timestamp.h"

class Value;
using Array = QList<Value>;
/// A document's content, or a map inside it: `Fields{{"name", name}, {"coins", 3}}`.
/// `fields.value("coins")` is null when the field is missing.
using Fields = QMap<QString, Value>;

/// Thrown when a value is read as a type that it does not have.
class WrongType : public Failure {
public:
    explicit WrongType(const std::string& message) : Failure(QString::fromStdString(message)) {}
};

/// What a field holds. Cheap to copy.
class Value {
public:
    /// The last five are sentinels: instructions that stand as a top-level field of a write and are never stored.
    enum class Type {
        Null,
        Bool,
        Integer,
        Double,
        Text,
        Timestamp,
        Array,
        Map,
        DeleteField,
        ServerTimestamp,
        ArrayUnion,
        Increment,
        Maximum
    };

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> T>  // A template, so that pointers do not pass as booleans.
    Value(T value) : Value(Type::Bool, value) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Value(T value) : Value(Type::Integer, static_cast<qint64>(value)) {}
    template <std::floating_point T>
    Value(T value) : Value(Type::Double, static_cast<double>(value)) {}
    Value(QString text) : Value(Type::Text, std::move(text)) {}
    Value(const char* text) : Value(QString::fromUtf8(text)) {}
    Value(Timestamp time) : Value(Type::Timestamp, time) {}
    Value(const QDateTime& time) : Value(Timestamp::FromDateTime(time)) {}
    Value(Array elements);
    Value(const QStringList& texts);
    Value(Fields fields);

    /// Removes the field in a merge or an update.
    [[nodiscard]] static Value DeleteField();
    /// Becomes the server's time of the write.
    [[nodiscard]] static Value ServerTimestamp();
    /// Appends those of `elements` that the stored array does not hold yet.
    [[nodiscard]] static Value ArrayUnion(Array elements);
    /// Adds `by` to the stored whole number (0 when there is none), ending between 0 and the largest 32-bit integer: a
    /// balance that two devices change at once loses neither change.
    [[nodiscard]] static Value Increment(qint64 by);
    /// Keeps the larger of the stored number and `number`: a value that is only ever raised.
    [[nodiscard]] static Value Maximum(double number);

    [[nodiscard]] Type GetType() const { return type; }
    /// "an array", for messages.
    [[nodiscard]] QString TypeName() const;
    [[nodiscard]] bool IsNull() const { return type == Type::Null; }
    [[nodiscard]] bool IsBool() const { return type == Type::Bool; }
    [[nodiscard]] bool IsInteger() const { return type == Type::Integer; }
    [[nodiscard]] bool IsDouble() const { return type == Type::Double; }
    [[nodiscard]] bool IsText() const { return type == Type::Text; }
    [[nodiscard]] bool IsTimestamp() const { return type == Type::Timestamp; }
    [[nodiscard]] bool IsArray() const { return type == Type::Array; }
    [[nodiscard]] bool IsMap() const { return type == Type::Map; }
    [[nodiscard]] bool IsSentinel() const { return type >= Type::DeleteField; }

    // Each throws WrongType. They return copies, so `for (auto& v : fields.value("x").AsArray())` is safe.
    [[nodiscard]] bool AsBool() const;
    [[nodiscard]] qint64 AsInteger() const;
    /// Also throws for an integer that does not fit 32 bits.
    [[nodiscard]] int AsInt() const;
    /// Also reads an integer, since most JSON writers cannot tell 35.0 from 35.
    [[nodiscard]] double AsDouble() const;
    [[nodiscard]] QString AsText() const;
    [[nodiscard]] Timestamp AsTimestamp() const;
    [[nodiscard]] Array AsArray() const;
    [[nodiscard]] Fields AsMap() const;
    /// The elements of an ArrayUnion.
    [[nodiscard]] Array UnionElements() const;
    /// The amount of an Increment.
    [[nodiscard]] qint64 IncrementBy() const;
    /// The number of a Maximum.
    [[nodiscard]] double MaximumOf() const;

    /// The text form of any value: a text as it is, "True", "42", "0.5", "" for null, JSON for an array or a map.
    [[nodiscard]] QString ToText() const;

    /// Equal in type and content: 1 is not 1.0.
    bool operator==(const Value& other) const;

    /// Lets a value fill a log line's placeholder.
    friend QString ToText(const Value& value) { return value.ToText(); }
    friend std::ostream& operator<<(std::ostream& out, const Value& value) { return value.Print(out); }

private:
    template <class T>
    Value(Type type, T content) : type(type), content(std::in_place_type<T>, std::move(content)) {}

    template <class T>
    const T& Expect(Type wanted) const;
    std::ostream& Print(std::ostream& out) const;

    Type type = Type::Null;
    std::variant<std::monostate, bool, qint64, double, QString, Timestamp, Array, Fields> content;
};

/// The text form of each element.
[[nodiscard]] QStringList TextForms(const Array& values);
