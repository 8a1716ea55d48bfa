/*
 * Claims a folder for this process and reads and replaces plainly named files in it. The
 * constructor makes the folder if need be and locks a file inside, and throws when either fails,
 * so an object that exists holds the folder. The lock lives as long as the open descriptor; Read
 * and Write take no lock of their own.
 */
#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>

#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/WholeFile.h"
#include "protocol/Failure.h"

DataFolder::DataFolder(const QString& path) : folder(path), notes(folder.absolutePath()) {
    if (!folder.exists()) {
        if (!QDir().mkpath(Path())) throw Failure("Could not make the data folder " + Path());
        // Applies to a folder made just now; one that was there keeps its permissions.
        QFile::setPermissions(Path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    Hold();
}

DataFolder::~DataFolder() {
    if (holder >= 0) ::close(holder);
}

void DataFolder::Hold() {
    const QString lock = folder.filePath("in-use.lock");
    const QByteArray name = QFile::encodeName(lock);
    // Close-on-exec keeps a program started by the app from inheriting the descriptor, and with it
    // the lock. The file is not emptied here, since it may carry a running app's process id.
    holder = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (holder < 0) {
        // Whatever stands in the way (a folder, a file that cannot be opened) is ours, since the folder is, and no app
        // holds it: an app that held it would have been able to open it.
        QFileInfo(lock).isDir() ? QDir(lock).removeRecursively() : QFile::remove(lock);
        holder = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    }
    if (holder < 0) throw Failure("Could not write to the data folder " + Path());
    if (::flock(holder, LOCK_EX | LOCK_NB) != 0) {
        // Read before the close, which may overwrite errno. The close is needed here because a
        // constructor that throws does not run the destructor.
        const bool isHeld = errno == EWOULDBLOCK;
        ::close(std::exchange(holder, -1));
        if (!isHeld) throw Failure("Could not write to the data folder " + Path());
        throw Failure(
            Format("Another Tavimo app is using the data folder {0}. Close that one first, or give this one a "
                   "folder of its own with --data.",
                   Path()));
    }
    // For people who look: the lock alone decides.
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
    // Emptied first, or writing 42 over 12345 would leave the old 45 behind on a second line.
    if (::ftruncate(holder, 0) != 0 || ::write(holder, pid.constData(), pid.size()) != pid.size()) {
        Log::Warning("Could not note the app's process in {0}", lock);
    }
}

std::optional<QByteArray> DataFolder::Read(const QString& name) const {
    QFile file(folder.filePath(name));
    // The name is checked before the file is opened. A refused name and an unreadable file give
    // the same empty result as a missing one.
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
