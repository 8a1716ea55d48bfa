#pragma once

#include <QString>
#include <optional>

/// Lower case, but for the first letter of each word: "aDA o'neil-KING" becomes "Ada O'neil-King".
[[nodiscard]] QString TitleCase(const QString& name);

/// At least 8 characters, among them an upper-case letter, a lower-case letter, a digit and a special character.
[[nodiscard]] bool IsValidPassword(const QString& password);

/// What the student has to mend before the password can be changed, if anything.
[[nodiscard]] std::optional<QString> PasswordChangeProblem(const QString& current, const QString& next,
                                                           const QString& confirmation);
