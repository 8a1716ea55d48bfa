#pragma once

#include <QDateTime>

#include "platform/DataFolder.h"

// Anyone may make an account for an address, so an account's own password does not prove that its owner is the
// student who registered with it. An activation that stopped after making the account is therefore finished from a
// sign-in with that password only on a device where the student began it, or gave the temporary password again.
// Such devices note the address until the activation is done.
namespace BegunActivations {

/// False when the note could not be written.
bool Note(DataFolder& folder, const QString& email, const QDateTime& now);
[[nodiscard]] bool IsNoted(DataFolder& folder, const QString& email);
void Forget(DataFolder& folder, const QString& email);

}  // namespace BegunActivations
