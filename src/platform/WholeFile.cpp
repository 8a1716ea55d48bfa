/*
 * Writes through QSaveFile, which fills a temporary file and puts it in the target's place on
 * commit.
 */
#include "platform/WholeFile.h"

#include <QFile>
#include <QSaveFile>

bool IsPlainFileName(const QString& name) {
    return !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u'\0');
}

std::optional<QString> ReplaceWholeFile(const QString& path, const QByteArray& content, FileReaders readers) {
    QSaveFile file(path);
    const auto limitReaders = [&] {
        return readers == FileReaders::Anyone || file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    };
    // Permissions are narrowed before the first byte goes in. Any failing step skips the commit,
    // and the old file stays.
    if (file.open(QIODevice::WriteOnly) && limitReaders() && file.write(content) == content.size() && file.flush() &&
        file.commit()) {
        return std::nullopt;
    }
    return file.errorString();
}
