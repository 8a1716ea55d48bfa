#pragma once

#include <QDir>
#include <QLockFile>
#include <QSslCertificate>
#include <QUrl>
#include <memory>

namespace Server {

/// The files of `--data DIR`. Failures are std::runtime_error, with a message for the operator.
class DataFolder {
public:
    explicit DataFolder(const QString& path) : folder(QDir(path).absolutePath()) {}

    /// Makes the folder, private to its owner, and what a first start needs in it.
    void Prepare() const;
    /// Held by a server on SQLite: a second one would not hear the first one's changes.
    [[nodiscard]] std::unique_ptr<QLockFile> Lock() const;

    [[nodiscard]] QString SqliteFile() const { return folder.filePath("tavimo.db"); }
    [[nodiscard]] QString Pictures() const { return folder.filePath("pictures"); }
    [[nodiscard]] QString TeacherKey() const;

    /// How the operator commands find the running server, and know it from another.
    void Publish(const QUrl& address, const QSslCertificate& certificate) const;
    [[nodiscard]] QUrl Address() const;
    [[nodiscard]] QSslCertificate Certificate() const;

private:
    [[nodiscard]] QByteArray Read(const QString& name) const;
    void Save(const QString& name, const QByteArray& content) const;

    QDir folder;
};

}  // namespace Server
