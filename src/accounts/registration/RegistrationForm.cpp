#include "accounts/registration/RegistrationForm.h"

#include <QStringList>

#include "protocol/Email.h"

namespace {

constexpr qsizetype studentNumberLength = 10;

}  // namespace

QString CapitalizeFullName(const QString& text) {
    QStringList words = text.toLower().split(u' ');
    for (QString& word : words) {
        if (!word.isEmpty()) word[0] = word[0].toUpper();
    }
    return words.join(u' ');
}

RegistrationForm RegistrationForm::FromTyped(const QString& studentNumber, const QString& fullName,
                                             const QString& email, const QString& classCode) {
    return {.studentNumber = studentNumber.trimmed(),
            .studentNumberAsTyped = studentNumber,
            .fullName = CapitalizeFullName(fullName.trimmed()),
            .email = NormalEmail(email),
            .classCode = classCode.toUpper().trimmed()};
}

std::optional<QString> RegistrationForm::Problem() const {
    if (studentNumber.isEmpty() || fullName.isEmpty() || email.isEmpty() || classCode.isEmpty()) {
        return "Please fill in all required fields";
    }
    if (studentNumber.size() != studentNumberLength) return "Student number must be exactly 10 characters.";
    return std::nullopt;
}
