#pragma once

#include "accounts/registration/PendingStudent.h"

/// The mail request and the record writes run side by side and end in either order. This is what is known of them so
/// far, and what the status line makes of that.
struct RegistrationReport {
    enum class Mail { Underway, Sent, Failed };
    struct Line {
        QString text;
        bool isSuccess = false;
        bool holdsPassword = false;

        bool operator==(const Line&) const = default;
    };

    /// None while there is nothing to tell yet.
    [[nodiscard]] std::optional<Line> StatusLine() const;
    /// Whether the student has the password by mail, or it is good for nothing: the device need not keep it any longer.
    /// One that was only shown on the screen stays noted until the activation, since the student may not have written
    /// it down.
    [[nodiscard]] bool IsPasswordSettled() const;

    QString tempPassword;
    Mail mail = Mail::Underway;
    std::optional<RecordOutcome> record;
};
