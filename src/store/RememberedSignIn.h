#pragma once

#include <QJsonObject>
#include <optional>

struct AuthUser {
    QString uid;
    QString email;
};

/// A sign-in, as it is kept between runs in a file that only its owner can read.
struct RememberedSignIn {
    AuthUser user;
    QString token;

    /// Throws ProtocolError when a member is missing.
    [[nodiscard]] static RememberedSignIn FromJson(const QJsonObject& json);

    // The current sign-in's file in `folder`.

    /// None without a readable file.
    [[nodiscard]] static std::optional<RememberedSignIn> Load(const QString& folder);
    static void Erase(const QString& folder);
    /// A failure is logged as an error: the sign-in then lasts for this run only.
    void Save(const QString& folder) const;

    // The same for any file.

    [[nodiscard]] static std::optional<RememberedSignIn> LoadFile(const QString& file);
    static void EraseFile(const QString& file);
    /// True when it was saved.
    [[nodiscard]] bool SaveFile(const QString& file) const;
};
