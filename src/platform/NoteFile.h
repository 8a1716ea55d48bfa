#pragma once

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

#include "platform/DataFolder.h"

/// A short list that the device keeps for its owner alone, such as the accounts that it must still delete. Each entry
/// is a JSON object.
///
/// The file is replaced whole or not at all. One that cannot be read whole is kept aside under another name, with an
/// error log that names it, and the entries that can still be read of it stay on the list.
class NoteFile {
public:
    /// `key` names the list in the file.
    NoteFile(const DataFolder& folder, QString name, QString key);

    [[nodiscard]] QList<QJsonObject> Entries() const;
    /// False, with an error log, when the file could not be replaced; it then holds what it held.
    bool Keep(const QList<QJsonObject>& entries) const;

    /// Adds the entry; false as for `Keep`.
    bool Add(const QJsonObject& entry) const { return Keep(Entries() << entry); }
    /// Takes away every entry that `isGone` picks out.
    void Remove(const std::function<bool(const QJsonObject&)>& isGone) const;

    // For lists that hold one entry for each value of a field, such as an e-mail address.
    [[nodiscard]] std::optional<QJsonObject> EntryWith(const QString& field, const QString& value) const;
    /// Puts `entry` in place of the one with the same value of `field`; false as for `Keep`.
    bool Put(const QString& field, const QJsonObject& entry) const;
    void RemoveWith(const QString& field, const QString& value) const;

private:
    /// Moves the damaged file aside, where it stays for a person to look at, and returns its new name.
    [[nodiscard]] QString PutAside() const;

    const DataFolder& folder;
    const QString name;
    const QString key;
};
