/*
 * Sorts a student's stored profilePicUrl into one of four kinds, with the rule deciding how
 * forgiving to be. A whole number, where allowed, first becomes avatar text, so both spellings
 * pass the same checks.
 */
#include "shell/avatar/PictureRule.h"

namespace {

constexpr auto avatarPrefix = "profile";

QString TextOf(const Value& value, bool isLenient) {
    if (isLenient && value.IsInteger()) return AvatarValue(value.AsInteger());
    if (value.IsNull() || (isLenient && !value.IsText())) return {};
    return value.AsText();
}

}  // namespace

const PictureRule PictureRule::profile{
    .absentLog = "⚠ No profilePicUrl found, using default image.",
    .invalidAvatarLog = "⚠ Invalid static profile index, using default.",
    .avatarLog = "✅ Loaded static profile: {0}",
    .cachedLog = "✅ Loaded cached profile image",
    .downloadLog = "🌐 Downloading profile from URL: {0}",
};
const PictureRule PictureRule::settings{
    .isLenient = true,
    .readsCacheFile = false,
    .avatarLog = "✅ Loaded profile: {0}",
};
// All defaults: strict, uses the cache file and logs nothing.
const PictureRule PictureRule::hub{};

StoredPicture ReadStoredPicture(const Fields& student, const PictureRule& rule, qsizetype avatarCount) {
    using enum StoredPicture::Kind;
    const auto field = student.find("profilePicUrl");
    if (field == student.end()) return {};

    const QString value = TextOf(*field, rule.isLenient);
    if (!value.startsWith(avatarPrefix)) return {Address, value};

    bool isNumber = false;
    const int number = QString(value).remove(avatarPrefix).toInt(&isNumber);
    // Under a strict rule "profile.png" is taken for an address; a lenient one takes it for a bad
    // avatar.
    if (!isNumber) return {rule.isLenient ? InvalidAvatar : Address, value};
    if (number < 1 || number > avatarCount) return {InvalidAvatar, value};
    // Stored numbers count from 1, indexes from 0: "profile3" is index 2.
    return {Avatar, value, number - 1};
}

QString AvatarValue(qint64 number) {
    return avatarPrefix + QString::number(number);
}
