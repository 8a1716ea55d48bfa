#pragma once

#include "accounts/settings/PictureUpload.h"
#include "engine/elements/Controls.h"
#include "platform/devices/Gallery.h"
#include "shell/avatar/ProfilePicture.h"

/// The picture that waits to be saved: a built-in avatar, or a photo from the gallery once it is uploaded.
class PictureChooser : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        Gallery& gallery;
        HttpClient& http;
        ImageHost host;
    };

    REFERENCE(ProfilePicture, picture)
    ELEMENT(Button, profileImageButton)
    /// The picker of built-in avatars.
    ELEMENT(Panel, profilePanel)
    /// Its pictures: the same as the `staticProfiles` of `picture`.
    SETTING(QList<QUrl>, profileOptions)
    ELEMENT(Label, feedbackText)

    Q_INVOKABLE void OpenProfilePanel() { profilePanel.Show(); }
    Q_INVOKABLE void CloseProfilePanel() { profilePanel.Hide(); }
    Q_INVOKABLE void OnProfileSelected(int index);

    /// The new `profilePicUrl`; empty when there is none. An upload beats a built-in avatar.
    [[nodiscard]] QString Pending() const;
    void MarkSaved();
    /// Back to the saved picture. An upload that is under way no longer counts.
    void Discard();

signals:
    void pendingChanged();

private:
    void Start() override;
    Task<> OnProfileImageClicked();
    void OnUploaded(const QString& address, const QImage& photo);
    void OnUploadFailed(const QString& error);
    void DropFailedPhoto() const;
    void ClearPending();

    Wired<Needs> needs{this};
    Picture pendingPicture;
    QString newProfileImageUrl;
    /// Counting from 1.
    int selectedProfile = -1;
};
