#pragma once

#include <QString>

/// Trimmed and lower-cased: the form in which accounts and records hold an e-mail.
[[nodiscard]] inline QString NormalEmail(const QString& email) {
    return email.trimmed().toLower();
}

/// One bare address, local part and domain, with no display name or other text around it.
[[nodiscard]] bool IsEmailAddress(const QString& text);
