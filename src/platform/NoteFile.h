#pragma once

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

#include "platform/NoteFolder.h"

/// A note that holds a short list, such as the accounts that the device must still delete. Each entry is a JSON
/// object. It is kept as every note is (see `NoteFolder`).
class NoteFile {
public:
    /// `key` names the list in the note.
    NoteFile(NoteFolder& folder, QString name, QString key);

    /// Reads the entries, and first mends a note that cannot be read whole: it is kept aside under another name, with
    /// an error log that names it, and the entries that can still be read of it are written back as the list.
    [[nodiscard]] QList<QJsonObject> ReadAndMend() const;
    /// False when the note is held until there is room (see `NoteFolder::Write`).
    bool Keep(const QList<QJsonObject>& entries) const;

    /// Adds the entry; false as for `Keep`.
    bool Add(const QJsonObject& entry) const { return Keep(ReadAndMend() << entry); }
    /// Takes away every entry that `isGone` picks out.
    void Remove(const std::function<bool(const QJsonObject&)>& isGone) const;

    // For lists that hold one entry for each value of a field, such as an e-mail address.
    [[nodiscard]] std::optional<QJsonObject> EntryWith(const QString& field, const QString& value) const;
    /// Puts `entry` in place of the one with the same value of `field`; false as for `Keep`.
    bool Put(const QString& field, const QJsonObject& entry) const;
    void RemoveWith(const QString& field, const QString& value) const;

private:
    /// Moves the damaged note aside, where it stays for a person to look at, and returns its new name.
    [[nodiscard]] QString PutAside() const;

    NoteFolder& folder;
    const QString name;
    const QString key;
};
