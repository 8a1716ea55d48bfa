/*
 * Shows a student's profile picture and lets a preview stand over it until it is kept or dropped.
 * The stored picture is remembered in originalProfilePicTexture even during a preview, while
 * isPreviewing keeps it off the screen. A finished download arrives through SetStored, as avatars
 * and the cache file do.
 */
#include "shell/avatar/ProfilePicture.h"

#include "platform/Log.h"
#include "platform/Pictures.h"

void ProfilePicture::ShowStored(const DocumentSnapshot& student, const PictureRule& rule) {
    const StoredPicture stored = ReadStoredPicture(student.AllFields(), rule, staticProfiles.size());
    const auto say = [&](const char* line, Log::Level level = Log::Level::Information) {
        if (line) Log::Write(level, Format(line, stored.value));
    };
    // An earlier download would put an older picture over this one.
    download.Stop();

    switch (stored.kind) {
    case StoredPicture::Kind::Absent:
        SetDefaultProfileImage();
        return say(rule.absentLog);
    case StoredPicture::Kind::InvalidAvatar:
        SetDefaultProfileImage();
        return say(rule.invalidAvatarLog, Log::Level::Warning);
    case StoredPicture::Kind::Avatar:
        SetStored(staticProfiles[stored.avatarIndex]);
        return say(rule.avatarLog);
    case StoredPicture::Kind::Address:
        const QString fileName = student.Id() + "_profile.png";
        // A cache file that yields no picture falls through to the download, even offline.
        if (rule.readsCacheFile && !needs->network.IsReachable() && ShowCacheFile(fileName)) return say(rule.cachedLog);
        download = StartRoutine(LoadAndCacheProfileImage(stored.value, fileName));
        return say(rule.downloadLog);
    }
}

void ProfilePicture::ShowDefault() {
    if (!isPreviewing) SetProfileImageTexture(defaultProfileImage);
}

void ProfilePicture::Preview(Picture picture) {
    isPreviewing = true;
    SetProfileImageTexture(std::move(picture));
}

void ProfilePicture::KeepPreview() {
    // Without a preview there is nothing to keep, and a running download must go on.
    if (!std::exchange(isPreviewing, false)) return;
    // A download that ended later would replace the picture just kept.
    download.Stop();
    originalProfilePicTexture = profileImage.Shown();
}

void ProfilePicture::DropPreview() {
    isPreviewing = false;
    // This may be newer than what was shown before the preview, since SetStored goes on updating
    // it.
    SetProfileImageTexture(originalProfilePicTexture);
}

void ProfilePicture::SetStored(Picture picture) {
    originalProfilePicTexture = std::move(picture);
    if (!isPreviewing) SetProfileImageTexture(originalProfilePicTexture);
}

bool ProfilePicture::ShowCacheFile(const QString& fileName) {
    const QImage cached = DecodePicture(needs->folder.Read(fileName).value_or(QByteArray()));
    if (!cached.isNull()) SetStored(cached);
    return !cached.isNull();
}

// The parameters are copies, since the routine can outlive ShowStored and its locals.
Task<> ProfilePicture::LoadAndCacheProfileImage(QString address, QString fileName) {
    try {
        const QImage picture = co_await needs->http.GetPicture(address);
        SetStored(picture);
        needs->folder.Write(fileName, EncodePng(picture));
    } catch (const Failure&) {
        SetDefaultProfileImage();
    }
}
