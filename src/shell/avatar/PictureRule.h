#pragma once

#include <optional>

#include "protocol/Value.h"

/// How a screen reads a student record's `profilePicUrl`: "profile" and the number of a built-in avatar, or the
/// address of an uploaded picture.
struct PictureRule {
    /// A whole number stands for that avatar, and anything else that makes no sense for the default picture. Without
    /// this a value that is no text throws `WrongType`, and "profileX" is an address.
    bool isLenient = false;
    /// Offline, the last download is shown in place of a new one.
    bool readsCacheFile = true;

    // Log lines, where {0} is the value. One that is left out is not logged.
    const char* absentLog = nullptr;
    const char* invalidAvatarLog = nullptr;
    const char* avatarLog = nullptr;
    const char* cachedLog = nullptr;
    const char* downloadLog = nullptr;

    static const PictureRule profile;
    static const PictureRule settings;
    static const PictureRule hub;
};

/// What a stored value stands for.
struct StoredPicture {
    enum class Kind { Absent, InvalidAvatar, Avatar, Address };

    Kind kind = Kind::Absent;
    QString value;
    int avatarIndex = -1;
};

[[nodiscard]] StoredPicture ReadStoredPicture(const Fields& student, const PictureRule& rule, qsizetype avatarCount);

/// The value that stands for built-in avatar `number`, counting from 1.
[[nodiscard]] QString AvatarValue(qint64 number);
