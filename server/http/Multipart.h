#pragma once

#include <QByteArray>
#include <optional>

namespace Server {

/// The content of the part called `name` in a multipart/form-data body, when there is one.
[[nodiscard]] std::optional<QByteArray> FormPart(const QByteArray& contentType, const QByteArray& body,
                                                 const QString& name);

}  // namespace Server
