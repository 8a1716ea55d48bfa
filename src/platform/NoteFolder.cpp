#include "platform/NoteFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "platform/Log.h"
#include "platform/WholeFile.h"

NoteFolder::NoteFolder(const QString& path, std::chrono::milliseconds retryInterval) : folder(path) {
    retry.setInterval(retryInterval);
    connect(&retry, &QTimer::timeout, this, &NoteFolder::WriteHeld);
}

NoteFolder::~NoteFolder() {
    WriteHeld();
    for (const auto& [name, content] : held) Log::Error("{0} is lost: there was no room to write it", FileOf(name));
}

std::optional<QByteArray> NoteFolder::Read(const QString& name) const {
    if (!IsPlainFileName(name)) return std::nullopt;
    if (const auto found = held.find(name); found != held.end()) return found->second;
    QFile file(FileOf(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool NoteFolder::Write(const QString& name, const QByteArray& content) {
    if (!IsPlainFileName(name)) {
        Log::Error("Could not write the note {0}: it is not a plain file name", name);
        return false;
    }
    // Room for this one may be room for those held before it.
    WriteHeld();
    const std::optional<QString> failure = ReplaceWholeFile(FileOf(name), content, FileReaders::OwnerOnly);
    if (!failure) {
        held.erase(name);
        return true;
    }
    if (!held.contains(name)) {
        Log::Error("Could not write {0}: {1}. It is kept in memory and written once there is room", FileOf(name),
                   *failure);
    }
    held[name] = content;
    retry.start();
    return false;
}

void NoteFolder::Erase(const QString& name) {
    if (!IsPlainFileName(name)) return;
    held.erase(name);
    QFile::remove(FileOf(name));
}

bool NoteFolder::Move(const QString& from, const QString& to) {
    if (!IsPlainFileName(from) || !IsPlainFileName(to)) return false;
    if (const auto found = held.find(from); found != held.end()) {
        // What the disk has under the old name is older than what is held, and is of its old use.
        held[to] = found->second;
        held.erase(from);
        QFile::remove(FileOf(from));
        return false;
    }
    if (!QFile::exists(FileOf(from))) return false;
    held.erase(to);
    // A rename replaces the target at once on the platforms that the app runs on; QFile::rename does not.
    if (std::rename(QFile::encodeName(FileOf(from)).constData(), QFile::encodeName(FileOf(to)).constData()) == 0) {
        return true;
    }
    // Where the rename fails, a copy serves, held as any note when the disk refuses it.
    const std::optional<QByteArray> content = Read(from);
    if (!content) return false;
    const bool isWritten = Write(to, *content);
    Erase(from);
    return isWritten;
}

QStringList NoteFolder::Names(const QString& pattern) const {
    QStringList names = folder.entryList({pattern}, QDir::Files);
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(pattern));
    for (const auto& [name, content] : held) {
        if (!names.contains(name) && matches.match(name).hasMatch()) names << name;
    }
    return names;
}

void NoteFolder::WriteHeld() {
    for (auto note = held.begin(); note != held.end();) {
        if (ReplaceWholeFile(FileOf(note->first), note->second, FileReaders::OwnerOnly)) {
            ++note;
            continue;
        }
        Log::Info("Wrote {0}, now that there is room", FileOf(note->first));
        note = held.erase(note);
    }
    if (held.empty()) retry.stop();
}
