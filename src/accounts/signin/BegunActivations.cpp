/*
 * Keeps the list of begun activations in a note file of the device, one entry for each e-mail,
 * which is the key for finding and removing it.
 */
#include "accounts/signin/BegunActivations.h"

#include "platform/NoteFile.h"

namespace BegunActivations {

namespace {

NoteFile Notes(DataFolder& folder) {
    return {folder.Notes(), "begun-activations.json", "activations"};
}

}  // namespace

bool Note(DataFolder& folder, const QString& email, const QDateTime& now) {
    // Noting an address again writes nothing and keeps the first `notedAt`.
    if (IsNoted(folder, email)) return true;
    return Notes(folder).Put("email", {{"email", email}, {"notedAt", now.toUTC().toString(Qt::ISODateWithMs)}});
}

bool IsNoted(DataFolder& folder, const QString& email) {
    return Notes(folder).EntryWith("email", email).has_value();
}

void Forget(DataFolder& folder, const QString& email) {
    Notes(folder).RemoveWith("email", email);
}

}  // namespace BegunActivations
