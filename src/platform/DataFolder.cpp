#include "platform/DataFolder.h"

#include <QSaveFile>

#include "platform/Format.h"
#include "platform/Log.h"
#include "protocol/Failure.h"

namespace {

bool IsPlainName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u'\0');
}

}  // namespace

DataFolder::DataFolder(const QString& path) : folder(path), holder(folder.filePath("in-use.lock")) {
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
    if (!IsPlainName(name) || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

bool DataFolder::Write(const QString& name, const QByteArray& content, Readers readers) const {
    QSaveFile file(folder.filePath(name));
    const auto limitReaders = [&] {
        return readers == Readers::Anyone || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    };
    if (IsPlainName(name) && file.open(QIODevice::WriteOnly) && limitReaders() &&
        file.write(content) == content.size() && file.flush() && file.commit()) {
        return true;
    }
    Log::Error("Could not write {0}: {1}", file.fileName(), file.errorString());
    return false;
}
