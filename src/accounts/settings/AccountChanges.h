#pragma once

#include "platform/Clock.h"
#include "platform/StoredSettings.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"

// What the settings screen does to the account and its records. Each task takes several steps that belong together,
// so it is run as `BackgroundWork`.

/// Writes `changes` into `record`. An `email` among them needs the password; it first becomes the account's e-mail,
/// and then reaches every record of the student.
Task<> SaveProfile(AccountStore store, AuthService& auth, DocumentReference record, Fields changes, QString password);

/// Records that were written before a failure stay written.
Task<> UpdateEmailInAllStudentRecords(AccountStore store, QString uid, QString email);

Task<> ChangePassword(AuthService& auth, QString currentPassword, QString newPassword);

/// Marks the record as deleted, removes the account and signs out. False, with nothing changed, without a record. When
/// the account cannot be removed, the mark is undone before the failure is passed on.
Task<bool> DeleteAccount(AuthService& auth, StoredSettings& settings, Clock& clock, DocumentReference record,
                         QString password);
