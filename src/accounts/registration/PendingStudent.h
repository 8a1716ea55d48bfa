#pragma once

#include "accounts/registration/RegistrationForm.h"
#include "platform/Clock.h"
#include "store/DocumentStore.h"

/// How far the writes of a registration came. Nothing is undone after a failure.
struct RecordOutcome {
    /// From here on the temporary password may be good for a first login: the record was written, or the line dropped
    /// before the server answered its write.
    bool mayHavePendingRecord = false;
    /// A class without a teacher gets the record alone, and that is no failure.
    bool isComplete = false;
    std::optional<QString> failure;
};

/// Writes the pending record, the empty progress records under it, and the activity log entry. For `BackgroundWork`.
Task<RecordOutcome> AddStudentToClass(AccountStore store, Clock& clock, RegistrationForm form, QString hashedPassword);
