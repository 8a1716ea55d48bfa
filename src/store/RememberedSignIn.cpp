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
    QFile file(FileIn(folder));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    try {
        return FromJson(Json::ParseObject(file.readAll()));
    } catch (const Failure& failure) {
        Log::Error("[Auth] Could not read the remembered sign-in: {0}", failure.what());
        return std::nullopt;
    }
}

void RememberedSignIn::Erase(const QString& folder) {
    QFile::remove(FileIn(folder));
}

void RememberedSignIn::Save(const QString& folder) const {
    const QByteArray text = Json::Serialize(QJsonObject{{"uid", user.uid}, {"email", user.email}, {"token", token}});
    QSaveFile file(FileIn(folder));
    const bool saved = file.open(QIODevice::WriteOnly) && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) &&
                       file.write(text) == text.size() && file.flush() && file.commit();
    if (saved) return;
    Log::Error("[Auth] Could not remember the sign-in: {0}", file.errorString());
    Erase(folder);  // It may be somebody else's.
}
