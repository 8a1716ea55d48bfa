#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "protocol/Value.h"

/// Values as JSON. What JSON has no type for is an object with one `$` key; docs/protocol.md lists them.
/// Everything that reads throws ProtocolError, saying where the fault is.
namespace Json {

[[nodiscard]] QJsonValue Encode(const Value& value);
[[nodiscard]] QJsonObject EncodeFields(const Fields& fields);

/// Stored content: sentinels are refused.
[[nodiscard]] Fields DecodeFields(const QJsonValue& json);
/// The fields of a write, which may be sentinels.
[[nodiscard]] Fields DecodeWrittenFields(const QJsonValue& json);

/// Compact UTF-8.
[[nodiscard]] QByteArray Serialize(const QJsonObject& object);
[[nodiscard]] QByteArray Serialize(const QJsonArray& array);
[[nodiscard]] QJsonObject ParseObject(const QByteArray& text);

/// The form in which databases keep a document.
[[nodiscard]] QByteArray SerializeFields(const Fields& fields);
[[nodiscard]] Fields ParseFields(const QByteArray& text);

// Members that a message must have.
[[nodiscard]] QString TextAt(const QJsonObject& object, const char* key);
/// A whole number that is not negative.
[[nodiscard]] qint64 CountAt(const QJsonObject& object, const char* key);
[[nodiscard]] QJsonArray ArrayAt(const QJsonObject& object, const char* key);
[[nodiscard]] QJsonObject ObjectAt(const QJsonObject& object, const char* key);

}  // namespace Json
