#include "accounts/registration/RegistrationReport.h"

std::optional<RegistrationReport::Line> RegistrationReport::StatusLine() const {
    const QString fallback = "Email service temporarily unavailable. Your temporary password is: " + tempPassword;
    if (record && record->failure) {
        // With the record in place, or perhaps in place, the student cannot register again, and has no other way to
        // learn the password.
        if (record->mayHavePendingRecord && mail == Mail::Failed) {
            return Line{.text = *record->failure + u'\n' + fallback, .holdsPassword = true};
        }
        return Line{.text = *record->failure};
    }
    if (mail == Mail::Failed) return Line{.text = fallback, .holdsPassword = true};
    if (record && (record->isComplete || mail == Mail::Sent)) {
        return Line{.text = "Registration successful! Check your email for your temporary password.",
                    .isSuccess = true};
    }
    return std::nullopt;
}

bool RegistrationReport::IsPasswordSettled() const {
    return mail == Mail::Sent || (record && !record->mayHavePendingRecord);
}
