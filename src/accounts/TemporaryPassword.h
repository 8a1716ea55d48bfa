#pragma once

#include <QString>

/// Letters and digits from the system's secure random source.
[[nodiscard]] QString GenerateTemporaryPassword(int length);

/// For the throw-away account with which registration tests an e-mail: twelve letters, then three digits.
[[nodiscard]] QString GenerateProbePassword();

/// The form in which a pending record holds the temporary password: its SHA-256 digest in lower-case hexadecimal.
[[nodiscard]] QString HashPassword(const QString& password);

[[nodiscard]] bool VerifyPassword(const QString& input, const QString& storedHash);
