#pragma once

#include "accounts/settings/ProfileEditor.h"
#include "platform/StoredSettings.h"

/// The form that deletes the account, and ends on the sign-in screen.
class AccountDeleter : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        AuthService& auth;
        StoredSettings& settings;
        Clock& clock;
        BackgroundWork& background;
    };

    ELEMENT(Panel, deleteAccountPanel)
    ELEMENT(InputField, deletePasswordInput)
    ELEMENT(Label, deleteFeedbackText)
    /// Takes the form's place, and its status line, once the account is gone.
    ELEMENT(Panel, farewellPanel)
    REFERENCE(ProfileEditor, editor)

    Q_INVOKABLE void OpenDeleteAccountPanel();
    Q_INVOKABLE void CancelDeleteAccount() { deleteAccountPanel.Hide(); }
    Q_INVOKABLE void OnDeleteAccountButtonClicked();

private:
    Task<> OnDeleteAccountSubmitted();

    Wired<Needs> needs{this};
    Routine deleting;
};
