#pragma once

#include <QDir>
#include <optional>

#include "platform/AppService.h"
#include "platform/NoteFolder.h"

/// The folder whose files last from one run to the next. One app at a time has it, since two would share one sign-in,
/// one cache and one write queue.
class DataFolder : public AppService {
public:
    /// Makes the folder, for its owner alone, when it is missing, and holds it until the end. A folder that no running
    /// app holds is taken over, whatever its lock file holds. Throws `Failure` when another app holds it, or when it
    /// cannot be made.
    explicit DataFolder(const QString& path);
    ~DataFolder();

    [[nodiscard]] QString Path() const { return folder.absolutePath(); }

    /// Nothing when the file is missing. `name` is a plain file name: one that leads elsewhere is refused.
    [[nodiscard]] std::optional<QByteArray> Read(const QString& name) const;
    /// Replaces the file whole or not at all; logs an error and returns false in the second case.
    bool Write(const QString& name, const QByteArray& content) const;

    /// The notes that the device keeps for its owner alone, such as the accounts that it must still delete.
    [[nodiscard]] NoteFolder& Notes() { return notes; }

private:
    void Hold();

    QDir folder;
    /// Open for as long as the app runs, with an advisory lock on it that the system lets go of when the process ends,
    /// however it ends: so neither a crash nor a power cut, which may leave the file empty, locks a student out.
    int holder = -1;
    NoteFolder notes;
};
