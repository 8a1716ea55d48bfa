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
    /// None without a readable file.
    [[nodiscard]] static std::optional<RememberedSignIn> Load(const QString& folder);
    static void Erase(const QString& folder);
    /// A failure is logged as an error: the sign-in then lasts for this run only.
    void Save(const QString& folder) const;
};
