#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "store/AuthService.h"

/// The form that changes the account's password.
class PasswordChanger : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        AuthService& auth;
        BackgroundWork& background;
    };

    ELEMENT(Button, changePasswordButton)
    ELEMENT(Panel, changePasswordPanel)
    ELEMENT(InputField, currentPasswordInput)
    ELEMENT(InputField, newPasswordInput)
    ELEMENT(InputField, confirmNewPasswordInput)
    ELEMENT(Button, submitChangePasswordButton)
    /// The form's status line. It tells of the success after the form has closed.
    ELEMENT(Label, changePassfeedbackText)
    /// The screen's status line.
    ELEMENT(Label, feedbackText)

    Q_INVOKABLE void OnChangePasswordSubmitted();
    Q_INVOKABLE void closeChangePasswordPanel();

private:
    void Start() override;
    void OnChangePasswordClicked();
    Task<> Change(QString currentPassword, QString newPassword);
    void EmptyInputs();

    Wired<Needs> needs{this};
    Routine changing;
};
