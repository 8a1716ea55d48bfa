#pragma once

#include <QJsonObject>
#include <optional>

#include "platform/NoteFolder.h"

struct AuthUser {
    QString uid;
    QString email;
};

/// A sign-in, as it is kept between runs in a note (see `NoteFolder`).
struct RememberedSignIn {
    AuthUser user;
    QString token;

    /// The note that keeps the current sign-in.
    static inline const QString currentNote = "sign-in.json";

    /// Throws ProtocolError when a member is missing.
    [[nodiscard]] static RememberedSignIn FromJson(const QJsonObject& json);

    /// None without a readable note of that name.
    [[nodiscard]] static std::optional<RememberedSignIn> Read(const NoteFolder& notes, const QString& name);
    /// Keeps it in the note `name`. When the note `takingOver` holds this very sign-in, that note is given the name
    /// instead, which needs no room on the disk: so a sign-in that passes from one use to the next is kept also on a
    /// full disk. False while the note is held until there is room.
    bool Keep(NoteFolder& notes, const QString& name, const QString& takingOver = {}) const;
};
