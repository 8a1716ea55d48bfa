#pragma once

#include <QDir>
#include <QLockFile>
#include <optional>

#include "platform/AppService.h"
#include "platform/NoteFolder.h"

/// The folder whose files last from one run to the next. One app at a time has it, since two would share one sign-in,
/// one cache and one write queue.
class DataFolder : public AppService {
public:
    /// Makes the folder, for its owner alone, when it is missing, and holds it until the end. A folder that an app left
    /// behind when it crashed is taken over. Throws `Failure` when another app holds it, or when it cannot be made.
    explicit DataFolder(const QString& path);

    [[nodiscard]] QString Path() const { return folder.absolutePath(); }

    /// Nothing when the file is missing. `name` is a plain file name: one that leads elsewhere is refused.
    [[nodiscard]] std::optional<QByteArray> Read(const QString& name) const;
    /// Replaces the file whole or not at all; logs an error and returns false in the second case.
    bool Write(const QString& name, const QByteArray& content) const;

    /// The notes that the device keeps for its owner alone, such as the accounts that it must still delete.
    [[nodiscard]] const NoteFolder& Notes() const { return notes; }

private:
    QDir folder;
    /// Names the process that holds the folder, which lets the next app tell whether that one is still running.
    QLockFile holder;
    NoteFolder notes;
};
