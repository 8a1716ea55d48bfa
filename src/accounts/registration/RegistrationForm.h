#pragma once

#include <QString>
#include <optional>

/// Upper-cases the first character of each word and lower-cases the rest. The spacing stays as it is.
[[nodiscard]] QString CapitalizeFullName(const QString& text);

/// The values of one registration, in the form in which they are stored.
struct RegistrationForm {
    [[nodiscard]] static RegistrationForm FromTyped(const QString& studentNumber, const QString& fullName,
                                                    const QString& email, const QString& classCode);

    /// What the student must put right first, if anything.
    [[nodiscard]] std::optional<QString> Problem() const;

    QString studentNumber;
    /// The activity log keeps it untrimmed.
    QString studentNumberAsTyped;
    QString fullName;
    QString email;
    QString classCode;
};
