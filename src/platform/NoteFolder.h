#pragma once

#include <QDir>
#include <QTimer>
#include <chrono>
#include <map>
#include <optional>

/// The folder of the small notes that the device keeps for its owner alone, such as the sign-ins that it must still end
/// on the server or the accounts that it must still delete. Each note is a file that only its owner can read, replaced
/// whole or not at all. This is the one way to keep such a note.
///
/// A note that the disk refuses, as when it is full, is held here: it reads as it was meant to be written, and it is
/// written again once there is room, with a log line for each step. Only the end of the app loses it. Giving a note
/// another name needs no room, so a note that passes from one use to the next (a sign-in that is let go of, then
/// ended) is moved, never written again.
class NoteFolder : public QObject {
public:
    explicit NoteFolder(const QString& path, std::chrono::milliseconds retryInterval = std::chrono::seconds(2));
    ~NoteFolder() override;

    [[nodiscard]] QString Path() const { return folder.absolutePath(); }

    /// Nothing when there is no such note. `name` is a plain file name: one that leads elsewhere is refused.
    [[nodiscard]] std::optional<QByteArray> Read(const QString& name) const;
    /// True once the note is on the disk; false when it is held until there is room.
    bool Write(const QString& name, const QByteArray& content);
    void Erase(const QString& name);
    /// Gives the note `from` the name `to`, in place of the note that had it. True once it is on the disk under its new
    /// name; false when there is no note `from`, or when it is held until there is room.
    bool Move(const QString& from, const QString& to);
    /// The names of the notes that match `pattern`, such as "ending-*.json", whether written or held.
    [[nodiscard]] QStringList Names(const QString& pattern) const;

private:
    /// Tries the held notes again.
    void WriteHeld();
    [[nodiscard]] QString FileOf(const QString& name) const { return folder.filePath(name); }

    QDir folder;
    /// The notes that the disk has refused, by name.
    std::map<QString, QByteArray> held;
    QTimer retry;
};
