#include "platform/DataFolder.h"

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/WholeFile.h"
#include "protocol/Failure.h"

DataFolder::DataFolder(const QString& path)
    : folder(path), holder(folder.filePath("in-use.lock")), notes(folder.absolutePath()) {
    if (!folder.exists()) {
        if (!QDir().mkpath(Path())) throw Failure("Could not make the data folder " + Path());
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Held for as long as the app runs, so it never turns stale by age; only the death of its process frees it.
    holder.setStaleLockTime(0);
    if (holder.tryLock(0)) return;
    if (holder.error() == QLockFile::LockFailedError) {
        throw Failure(
            Format("Another Tavimo app is using the data folder {0}. Close that one first, or give this one a "
                   "folder of its own with --data.",
                   Path()));
    }
    throw Failure("Could not write to the data folder " + Path());
}

std::optional<QByteArray> DataFolder::Read(const QString& name) const {
    QFile file(folder.filePath(name));
    if (!IsPlainFileName(name) || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool DataFolder::Write(const QString& name, const QByteArray& content) const {
    const std::optional<QString> failure = IsPlainFileName(name)
                                               ? ReplaceWholeFile(folder.filePath(name), content, FileReaders::Anyone)
                                               : "it is not a plain file name";
    if (failure) Log::Error("Could not write {0}: {1}", folder.filePath(name), *failure);
    return !failure;
}
