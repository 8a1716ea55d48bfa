#pragma once

#include <QString>

/// A sign-in's token: 32 random bytes in unpadded base64url, 43 characters. The server makes one for a sign-in, or
/// takes the one that the device proposes, so that the device can end a sign-in whose reply it never got.
namespace SignInToken {

/// From the system's cryptographic random source.
[[nodiscard]] QString New();
[[nodiscard]] bool IsWellFormed(const QString& text);

}  // namespace SignInToken
