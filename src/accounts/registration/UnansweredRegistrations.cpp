#include "accounts/registration/UnansweredRegistrations.h"

#include "accounts/TemporaryPassword.h"
#include "accounts/registration/RegistrationChecks.h"
#include "data/Paths.h"
#include "platform/Log.h"
#include "platform/NoteFile.h"

namespace UnansweredRegistrations {

namespace {

NoteFile Notes(const DataFolder& folder) {
    return {folder, "unanswered-registrations.json", "registrations"};
}

bool IsFor(const QJsonObject& entry, const QString& email) {
    return entry["email"].toString() == email;
}

}  // namespace

bool Note(const DataFolder& folder, const QString& email, const QString& tempPassword, const QDateTime& now) {
    QList<QJsonObject> entries = Notes(folder).Entries();
    entries.removeIf([&](const QJsonObject& entry) { return IsFor(entry, email); });
    entries << QJsonObject{
        {"email", email}, {"tempPassword", tempPassword}, {"notedAt", now.toUTC().toString(Qt::ISODateWithMs)}};
    return Notes(folder).Keep(entries);
}

void Forget(const DataFolder& folder, const QString& email) {
    Notes(folder).Remove([&](const QJsonObject& entry) { return IsFor(entry, email); });
}

Task<std::optional<QString>> PasswordOfOwnRecord(AccountStore store, DataFolder& folder, RegistrationForm form) {
    QString tempPassword;
    for (const QJsonObject& entry : Notes(folder).Entries()) {
        if (IsFor(entry, form.email)) tempPassword = entry["tempPassword"].toString();
    }
    if (tempPassword.isEmpty()) co_return std::nullopt;
    try {
        const auto classRef = co_await FindClassByCode(store, form.classCode);
        if (!classRef) co_return std::nullopt;
        const DocumentSnapshot record = co_await Paths::Students(*classRef).Document(form.email).Get();
        // Another registration of the address, on another device, has its own password.
        if (record.Get("tempPassword") != HashPassword(tempPassword)) co_return std::nullopt;
        Log::Info("The record of {0} is the one that an earlier registration on this device wrote", form.email);
        co_return tempPassword;
    } catch (const Failure& failure) {
        Log::Error("Could not read the record of an earlier registration: {0}", failure.what());
        co_return std::nullopt;
    }
}

}  // namespace UnansweredRegistrations
