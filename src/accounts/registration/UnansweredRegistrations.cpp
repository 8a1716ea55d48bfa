/*
 * Keeps temporary passwords in a JSON note file, looked up by e-mail, and hands one back when the
 * class's record matches it. Note and Forget change the file. PasswordOfOwnRecord reads it first,
 * asks the server only if it finds a password to compare, and drops the entry once the record is
 * gone. The functions share no state but that file, which they reach through Notes.
 */
#include "accounts/registration/UnansweredRegistrations.h"

#include "accounts/TemporaryPassword.h"
#include "accounts/registration/RegistrationChecks.h"
#include "data/Paths.h"
#include "platform/Log.h"
#include "platform/NoteFile.h"

namespace UnansweredRegistrations {

namespace {

NoteFile Notes(DataFolder& folder) {
    return {folder.Notes(), "unanswered-registrations.json", "registrations"};
}

}  // namespace

bool Note(DataFolder& folder, const QString& email, const QString& tempPassword, const QDateTime& now) {
    return Notes(folder).Put(
        "email",
        {{"email", email}, {"tempPassword", tempPassword}, {"notedAt", now.toUTC().toString(Qt::ISODateWithMs)}});
}

void Forget(DataFolder& folder, const QString& email) {
    Notes(folder).RemoveWith("email", email);
}

Task<std::optional<QString>> PasswordOfOwnRecord(AccountStore store, DataFolder& folder, RegistrationForm form) {
    // The record is compared by hash, so the readable password has to come from this note.
    const QString tempPassword =
        Notes(folder).EntryWith("email", form.email).value_or(QJsonObject())["tempPassword"].toString();
    // A missing entry, a missing field and an empty password all read as an empty string, and none
    // of them costs a request.
    if (tempPassword.isEmpty()) co_return std::nullopt;
    try {
        const auto classRef = co_await FindClassByCode(store, form.classCode);
        // The note stays, since a class that was not found says nothing about the record.
        if (!classRef) co_return std::nullopt;
        const DocumentSnapshot record = co_await Paths::Students(*classRef).Document(form.email).Get();
        // Activated elsewhere, or taken away by the teacher.
        if (!record.Exists()) {
            Forget(folder, form.email);
            co_return std::nullopt;
        }
        // Another registration of the address, on another device, has its own password; and a classmate on this
        // device who types the address alone learns nothing.
        if (record.Get("tempPassword") != HashPassword(tempPassword) ||
            record.Get("studentNumber") != form.studentNumber) {
            // Here too the note stays: a mismatch does not show that the noted registration is
            // over.
            co_return std::nullopt;
        }
        Log::Info("The record of {0} is the one that an earlier registration on this device wrote", form.email);
        co_return tempPassword;
    } catch (const Failure& failure) {
        Log::Error("Could not read the record of an earlier registration: {0}", failure.what());
        // To the caller a failed read looks the same as having no note, and the entry is kept for
        // a later try.
        co_return std::nullopt;
    }
}

}  // namespace UnansweredRegistrations
