#pragma once

#include <QString>
#include <optional>

enum class FileReaders { Anyone, OwnerOnly };

/// Whether `name` names a file in a folder, and does not lead elsewhere.
[[nodiscard]] bool IsPlainFileName(const QString& name);

/// Replaces the file at `path` whole or not at all, so that a crash or a full disk never leaves half of it. A secret is
/// kept in a file that only its owner can read. What went wrong when it could not be replaced; nothing once it is.
[[nodiscard]] std::optional<QString> ReplaceWholeFile(const QString& path, const QByteArray& content,
                                                      FileReaders readers);
