#pragma once

#include "accounts/registration/RegistrationForm.h"
#include "platform/Clock.h"
#include "platform/DataFolder.h"
#include "store/DocumentStore.h"

// A registration whose record may have been written without the device learning so leaves a student whose address is
// taken in the class, with a temporary password that nobody may have told them. So each temporary password is noted on
// the device before its record is written, in a file that only its owner can read, until the student has been shown
// it by mail or has activated the account; a later registration of the address and student number on this device that
// meets that very record shows the password again, rather than turning the student away.
namespace UnansweredRegistrations {

/// False when the note could not be written.
bool Note(DataFolder& folder, const QString& email, const QString& tempPassword, const QDateTime& now);
void Forget(DataFolder& folder, const QString& email);

/// The noted temporary password of a registration of this class, address and student number, when the class holds its
/// record. Forgets a note whose record has gone. Never fails.
Task<std::optional<QString>> PasswordOfOwnRecord(AccountStore store, DataFolder& folder, RegistrationForm form);

inline constexpr auto shownAgainText = "You have registered already. Your temporary password is: ";

}  // namespace UnansweredRegistrations
