/*
 * Holds the rules for names and new passwords as plain functions without state, which give the
 * same answer for the same text.
 */
#include "accounts/settings/SettingsRules.h"

#include <QList>
#include <algorithm>

QString TitleCase(const QString& name) {
    QString result;
    bool isInWord = false;
    for (const char32_t character : name.toLower().toUcs4()) {
        result += QChar::fromUcs4(isInWord ? character : QChar::toTitleCase(character));
        // An apostrophe or a combining mark continues a word but cannot begin one: in "o'neil" the
        // n stays small, while in "'ada" the first a is still raised. A hyphen ends the word.
        const bool joins = character == U'\'' || character == U'’' || QChar::isMark(character);
        isInWord = QChar::isLetterOrNumber(character) || (isInWord && joins);
    }
    return result;
}

bool IsValidPassword(const QString& password) {
    const auto holds = [&](auto isOfKind) { return std::ranges::any_of(password, isOfKind); };
    // A space counts as a special character, being neither letter nor digit.
    return password.size() >= 8 && holds([](QChar c) { return c.isUpper(); }) &&
           holds([](QChar c) { return c.isLower(); }) && holds([](QChar c) { return c.isDigit(); }) &&
           holds([](QChar c) { return !c.isLetter() && !c.isDigit(); });
}

std::optional<QString> PasswordChangeProblem(const QString& current, const QString& next, const QString& confirmation) {
    if (current.isEmpty()) return "Please enter your current password.";
    if (next.isEmpty()) return "Please enter a new password.";
    if (confirmation.isEmpty()) return "Please confirm your new password.";
    if (next != confirmation) return "New password and confirmation do not match.";
    if (!IsValidPassword(next)) {
        return "Password must be at least 8 characters long and include at least one uppercase letter, one lowercase letter, one number, and one special character.";
    }
    // Comes last, so a new password that is both weak and unchanged is reported as weak.
    if (next == current) return "New password must be different from current password.";
    return std::nullopt;
}
