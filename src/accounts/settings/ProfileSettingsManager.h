#pragma once

#include "accounts/settings/ProfileEditor.h"
#include "platform/StoredSettings.h"
#include "shell/navigation/NavigatingScreen.h"
#include "shell/services/LoadingScope.h"
#include "shell/widgets/PullToRefresh.h"

/// The settings screen: loads the student's record, keeps its e-mail equal to the account's, and signs out. Its forms
/// are `ProfileEditor` with `PictureChooser`, `PasswordChanger` and `AccountDeleter`.
class ProfileSettingsManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        StoredSettings& settings;
        Reachability& network;
        BackgroundWork& background;
    };

    ELEMENT(Label, feedbackText)
    ELEMENT(Panel, emailChangePopup)
    ELEMENT(Label, emailPopupContainer)
    ELEMENT(Button, popupOkButton)
    REFERENCE(ProfileEditor, editor)
    REFERENCE(ProfilePicture, picture)
    REFERENCE(PullToRefresh, pullToRefresh)

    Q_INVOKABLE void logout() { ForceLogoutAndRedirect(); }

private:
    void Awake() override;
    void Start() override;
    void OnEnable();
    void OnApplicationFocus(bool hasFocus) override;
    /// Catches up with what changed while the student was away.
    void Resume(const char* warningWithoutUser);

    Task<> Refresh();
    Task<> LoadCurrentStudentData(ProfileEditor::Edits edits);
    Task<> FillForm(const LoadingScope& loading, ProfileEditor::Edits edits);
    void SetLoadStatus(const QString& text);

    Task<> SyncStoreEmailIfChanged();
    void HandleUserLoggedOut();
    void OnPopupOkClicked();
    void ForceLogoutAndRedirect();

    Wired<Needs> needs{this};
    bool isOpen = false;
    /// What a load last put on the status line. A good load takes only that away, and no news of an upload or a sync.
    QString loadStatus;
};
