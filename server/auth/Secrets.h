#pragma once

#include <QString>

namespace Server {

namespace Secrets {

/// 256 random bits, safe in a URL.
[[nodiscard]] QString NewToken();
/// The form in which a token is stored. A token cannot be guessed, so a fast hash is enough.
[[nodiscard]] QString HashToken(const QString& token);
/// Takes the same time wherever they differ.
[[nodiscard]] bool Equal(const QString& a, const QString& b);

// Argon2id; slow by design, so call these off the event loop.

/// Empty when the memory for it cannot be had.
[[nodiscard]] QString HashPassword(const QString& password);
[[nodiscard]] bool VerifyPassword(const QString& password, const QString& hash);

}  // namespace Secrets

}  // namespace Server
