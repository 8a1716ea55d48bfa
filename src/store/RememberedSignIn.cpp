#include "store/RememberedSignIn.h"

#include <QFile>
#include <QSaveFile>

#include "platform/Log.h"
#include "protocol/Failure.h"
#include "protocol/Json.h"

namespace {

QString FileIn(const QString& folder) {
    return folder + "/sign-in.json";
}

}  // namespace

RememberedSignIn RememberedSignIn::FromJson(const QJsonObject& json) {
    return {{Json::TextAt(json, "uid"), Json::TextAt(json, "email")}, Json::TextAt(json, "token")};
}

std::optional<RememberedSignIn> RememberedSignIn::Load(const QString& folder) {
    return LoadFile(FileIn(folder));
}

void RememberedSignIn::Erase(const QString& folder) {
    EraseFile(FileIn(folder));
}

void RememberedSignIn::Save(const QString& folder) const {
    if (!SaveFile(FileIn(folder))) Erase(folder);  // It may be somebody else's.
}

std::optional<RememberedSignIn> RememberedSignIn::LoadFile(const QString& file) {
    QFile opened(file);
    if (!opened.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        return FromJson(Json::ParseObject(opened.readAll()));
    } catch (const Failure& failure) {
        Log::Error("[Auth] Could not read the remembered sign-in: {0}", failure.what());
        return std::nullopt;
    }
}

void RememberedSignIn::EraseFile(const QString& file) {
    QFile::remove(file);
}

bool RememberedSignIn::SaveFile(const QString& file) const {
    const QByteArray text = Json::Serialize(QJsonObject{{"uid", user.uid}, {"email", user.email}, {"token", token}});
    QSaveFile saved(file);
    const bool isSaved = saved.open(QIODevice::WriteOnly) &&
                         saved.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                         saved.write(text) == text.size() && saved.flush() && saved.commit();
    if (!isSaved) Log::Error("[Auth] Could not remember the sign-in: {0}", saved.errorString());
    return isSaved;
}
