#pragma once

#include <memory>

#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "store/AuthService.h"
#include "store/DocumentStore.h"

/// A registered student who has shown the temporary password and is about to choose their own.
struct Activation {
    /// The class's records, among which the activated one goes.
    CollectionReference students;
    /// The pending record.
    DocumentReference currentStudentRef;
    QString currentEmail;
    QString pendingClassCode;
    /// The teacher whose course the progress records follow; empty when the class names none.
    QString adminId;
    /// Set once the account has been created, so that after a failure the next try can go on with it.
    QString accountPassword;
};

/// What is wrong with a new password and its confirmation, if anything.
[[nodiscard]] std::optional<QString> NewPasswordProblem(const QString& password, const QString& confirmation);

/// Creates the account, which stays signed in, and moves the pending record with its progress to the account's uid,
/// adding the progress records that a cut registration left out.
/// Gives the failure's text when it did not get through; nothing is undone then, and the device keeps a note that the
/// activation began (see `BegunActivations`). For `BackgroundWork`.
Task<std::optional<QString>> Activate(AuthService& auth, AccountStore store, DataFolder& folder, Clock& clock,
                                      std::shared_ptr<Activation> activation, QString password);
