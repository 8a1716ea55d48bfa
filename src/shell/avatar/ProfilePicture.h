#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/RawImage.h"
#include "platform/DataFolder.h"
#include "platform/HttpClient.h"
#include "platform/Reachability.h"
#include "shell/avatar/PictureRule.h"
#include "store/Snapshots.h"

/// Shows a student's picture, and keeps the last download in the avatar cache file. `StudentAvatar` carries one:
///
///     REFERENCE(ProfilePicture, picture)
///     picture->ShowStored(enrolment.student, PictureRule::hub);
class ProfilePicture : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        HttpClient& http;
        DataFolder& folder;
        Reachability& network;
    };

    ELEMENT(ImageView, profileImage)
    SETTING(QUrl, defaultProfileImage)
    /// The built-in avatars. Records refer to them by position, so new ones go last.
    SETTING(QList<QUrl>, staticProfiles)

    /// Shows the picture of the record, whose id is the student's uid. It does not wait for a download.
    void ShowStored(const DocumentSnapshot& student, const PictureRule& rule);
    /// In place of the stored picture, until that is loaded again.
    void ShowDefault();

    /// Shows a picture that is not saved yet. It stays, whatever is loaded meanwhile, until it is kept or dropped.
    void Preview(Picture picture);
    /// The preview has been saved.
    void KeepPreview();
    void DropPreview();

private:
    void Awake() override { SetDefaultProfileImage(); }
    void SetDefaultProfileImage() { SetStored(defaultProfileImage); }
    void SetStored(Picture picture);
    void SetProfileImageTexture(Picture picture) { profileImage.SetPicture(std::move(picture)); }
    [[nodiscard]] bool ShowCacheFile(const QString& fileName);
    Task<> LoadAndCacheProfileImage(QString address, QString fileName);

    Wired<Needs> needs{this};
    Picture originalProfilePicTexture;
    bool isPreviewing = false;
    Routine download;
};
