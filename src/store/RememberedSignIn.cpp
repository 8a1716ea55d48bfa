/*
 * Stores a sign-in as a JSON note and reads it back; an unreadable note is logged and counts as
 * none.
 */
#include "store/RememberedSignIn.h"

#include "platform/Log.h"
#include "protocol/Failure.h"
#include "protocol/Json.h"

RememberedSignIn RememberedSignIn::FromJson(const QJsonObject& json) {
    return {{Json::TextAt(json, "uid"), Json::TextAt(json, "email")}, Json::TextAt(json, "token")};
}

std::optional<RememberedSignIn> RememberedSignIn::Read(const NoteFolder& notes, const QString& name) {
    const std::optional<QByteArray> text = notes.Read(name);
    if (!text) return std::nullopt;
    try {
        return FromJson(Json::ParseObject(*text));
    } catch (const Failure& failure) {
        Log::Error("[Auth] Could not read the remembered sign-in: {0}", failure.what());
        return std::nullopt;
    }
}

bool RememberedSignIn::Keep(NoteFolder& notes, const QString& name, const QString& takingOver) const {
    if (!takingOver.isEmpty() && takingOver != name) {
        const auto there = Read(notes, takingOver);
        // The token alone decides whether it is the same sign-in. A move keeps the old note's
        // text, so the uid and email in it are not written anew.
        if (there && there->token == token) return notes.Move(takingOver, name);
    }
    return notes.Write(name, Json::Serialize(QJsonObject{{"uid", user.uid}, {"email", user.email}, {"token", token}}));
}
