#include "accounts/signin/BegunActivations.h"

#include <algorithm>

#include "platform/NoteFile.h"

namespace BegunActivations {

namespace {

NoteFile Notes(const DataFolder& folder) {
    return {folder, "begun-activations.json", "activations"};
}

bool IsFor(const QJsonObject& entry, const QString& email) {
    return entry["email"].toString() == email;
}

}  // namespace

bool Note(const DataFolder& folder, const QString& email, const QDateTime& now) {
    if (IsNoted(folder, email)) return true;
    return Notes(folder).Add({{"email", email}, {"notedAt", now.toUTC().toString(Qt::ISODateWithMs)}});
}

bool IsNoted(const DataFolder& folder, const QString& email) {
    return std::ranges::any_of(Notes(folder).Entries(), [&](const QJsonObject& entry) { return IsFor(entry, email); });
}

void Forget(const DataFolder& folder, const QString& email) {
    Notes(folder).Remove([&](const QJsonObject& entry) { return IsFor(entry, email); });
}

}  // namespace BegunActivations
