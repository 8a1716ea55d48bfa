/*
 * Draws random passwords from fixed alphabets, and hashes passwords so that a typed one can be
 * compared with a stored digest.
 */
#include "accounts/TemporaryPassword.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include "platform/Log.h"

namespace {

constexpr QStringView characters = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Relies on the order above: 52 letters first, then 10 digits.
constexpr QStringView letters = characters.first(52);
constexpr QStringView digits = characters.last(10);

QString Draw(int count, QStringView alphabet) {
    // A count of zero or less gives an empty text.
    QString text;
    while (text.size() < count) text += alphabet[QRandomGenerator::system()->bounded(alphabet.size())];
    return text;
}

}  // namespace

QString GenerateTemporaryPassword(int length) {
    return Draw(length, characters);
}

QString GenerateProbePassword() {
    return Draw(12, letters) + Draw(3, digits);
}

QString HashPassword(const QString& password) {
    return QString::fromLatin1(QCryptographicHash::hash(password.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool VerifyPassword(const QString& input, const QString& storedHash) {
    // The comparison is case-sensitive, so a stored digest in upper case would not match.
    const bool matches = HashPassword(input) == storedHash;
    Log::Info("Password verification: {0}", matches ? "SUCCESS" : "FAILED");
    return matches;
}
