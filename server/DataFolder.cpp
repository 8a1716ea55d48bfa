/*
 * Keeps the small files through which a server holds its key and tells operator commands where it
 * runs. Prepare comes first, as it makes the folder and the key that TeacherKey reads; Publish
 * writes what Address and Certificate read back. Contents pass through Read and Save, which turn
 * file errors into OperatorError.
 */
#include "server/DataFolder.h"

#include <QSaveFile>

#include "server/OperatorError.h"
#include "server/auth/Secrets.h"

namespace Server {

namespace {

constexpr const char* keyFile = "teacher.key";
constexpr const char* addressFile = "address";
constexpr const char* certificateFile = "address.pem";
constexpr auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;

}  // namespace

void DataFolder::Prepare() const {
    // Must be asked before mkpath creates the folder. The permissions of a folder that was there
    // already are left alone.
    const bool isNew = !folder.exists();
    if (!folder.mkpath(Pictures() + "/slides") || !folder.mkpath(Pictures() + "/uploads")) {
        throw OperatorError("Cannot create the data folder " + folder.path());
    }
    if (isNew) QFile::setPermissions(folder.path(), ownerOnly | QFile::ExeOwner);
    // An existing key is kept, so it survives a restart.
    if (!folder.exists(keyFile)) Save(keyFile, Secrets::NewToken().toUtf8() + '\n');
}

std::unique_ptr<QLockFile> DataFolder::Lock() const {
    auto lock = std::make_unique<QLockFile>(folder.filePath("server.lock"));
    // With 0 a lock never goes stale by age, however long its server runs.
    lock->setStaleLockTime(0);
    if (lock->tryLock()) return lock;
    throw OperatorError(lock->error() == QLockFile::LockFailedError ? "Another server is running on " + folder.path()
                                                                    : "Cannot write to " + folder.path());
}

QString DataFolder::TeacherKey() const {
    const QString key = Read(keyFile);
    if (key.size() < 16) throw OperatorError(folder.filePath(keyFile) + " holds no key; delete it to get a new one");
    return key;
}

void DataFolder::Publish(const QUrl& address, const QSslCertificate& certificate) const {
    // The certificate goes first, so that whoever finds the new address finds its certificate too.
    if (!certificate.isNull()) Save(certificateFile, certificate.toPem());
    Save(addressFile, address.toEncoded() + '\n');
}

QUrl DataFolder::Address() const {
    if (!folder.exists(addressFile)) throw OperatorError("No server has been started with --data " + folder.path());
    return QUrl::fromEncoded(Read(addressFile));
}

QSslCertificate DataFolder::Certificate() const {
    return QSslCertificate(Read(certificateFile));
}

QByteArray DataFolder::Read(const QString& name) const {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        throw OperatorError("Cannot read " + file.fileName() + ": " + file.errorString());
    // Trimming takes off the line end that Prepare and Publish add.
    return file.readAll().trimmed();
}

void DataFolder::Save(const QString& name, const QByteArray& content) const {
    // QSaveFile puts the new content in place only on commit, so a failure leaves the old file
    // whole. The permissions are set before the content is written.
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly) || file.write(content) != content.size() ||
        !file.flush() || !file.commit()) {
        throw OperatorError("Cannot write " + file.fileName() + ": " + file.errorString());
    }
}

}  // namespace Server
