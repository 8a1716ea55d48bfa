#pragma once

#include "accounts/SignOut.h"
#include "accounts/signin/Activation.h"
#include "accounts/signin/SignInChecks.h"
#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "shell/navigation/SceneNames.h"

/// The sign-in screen. A student who has an account signs in; one who has only registered shows the temporary password
/// and then chooses their own on the change-password panel.
class LoginManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        DataFolder& folder;
        BackgroundWork& background;
        Clock& clock;
        SignInNotice& notice;
    };

    ELEMENT(Panel, loginPanel)
    ELEMENT(InputField, emailInput)
    ELEMENT(InputField, passwordInput)
    ELEMENT(IconView, toggleIcon)
    ELEMENT(Label, feedbackText)
    ELEMENT(Button, loginButton)
    ELEMENT(Animator, buttonAnimator)

    ELEMENT(Panel, changePasswordPanel)
    ELEMENT(InputField, newPasswordInput)
    ELEMENT(IconView, newPasswordToggleIcon)
    ELEMENT(InputField, confirmPasswordInput)
    ELEMENT(IconView, confirmPasswordToggleIcon)
    ELEMENT(Label, changePassFeedbackText)
    ELEMENT(Button, changePasswordButton)
    ELEMENT(Animator, buttonChangeAnimator)

    SETTING(QString, eyeOpenSprite)
    SETTING(QString, eyeClosedSprite)
    SETTING(QString, menuSceneName, SceneName::menu)
    SETTING(QString, registerSceneName, SceneName::registration)

    // These two are also for Enter in a field, so they do nothing while their button is disabled.
    Q_INVOKABLE void OnLoginButtonClick();
    Q_INVOKABLE void OnChangePasswordSubmit();

    Q_INVOKABLE void OnForgotPasswordClicked();
    Q_INVOKABLE void RegisterButtonClick();
    /// Leaves the activation, signed out.
    Q_INVOKABLE void BackToLogin();

    Q_INVOKABLE void ToggleVisibility() { Flip(isPasswordVisible, passwordInput, toggleIcon); }
    Q_INVOKABLE void ToggleNewPasswordVisibility() {
        Flip(isNewPasswordVisible, newPasswordInput, newPasswordToggleIcon);
    }
    Q_INVOKABLE void ToggleConfirmPasswordVisibility() {
        Flip(isConfirmPasswordVisible, confirmPasswordInput, confirmPasswordToggleIcon);
    }

private:
    void Start() override;
    void OnApplicationQuit() override;
    Task<> CheckServices();
    /// Says so when they are not.
    [[nodiscard]] bool RequireServices() const;

    Task<> LogIn(QString email, QString password);
    [[nodiscard]] bool ValidateInput(const QString& email, const QString& password) const;
    /// Ends signed out unless the account exists.
    Task<AccountCheck> CheckIfEmailExistsInAuth(QString email, QString password);
    /// Goes on with the account check's sign-in, or tells its refusal.
    Task<> AttemptRegularLogin(std::optional<AuthFailure> refusal);
    /// `isAccountPassword`: the password has just signed in to an account of this e-mail.
    Task<> AttemptFirstLogin(QString email, QString password, bool isAccountPassword);
    /// A wrong password that is the temporary one of an activation that stopped after making the account.
    Task<bool> RefuseLeftTemporaryPassword(QString email, QString password);
    /// For a student who has made the account and left before the records were moved to it.
    Task<> FinishActivation();
    Task<> SubmitNewPassword(QString password, QString confirmation);
    Task<> LoadMenuScene();
    Task<> SendPasswordReset(QString email);

    void Refuse(const QString& text);
    void ShowLoginPanel() const;
    void ShowChangePasswordPanel() const;
    void SetLoginButtonState(bool enabled) const;
    void SetChangePasswordButtonState(bool enabled) const;
    void Flip(bool& isVisible, const InputField& input, const IconView& icon) const;
    void UpdateIcon(const IconView& icon, bool isVisible) const;

    Wired<Needs> needs{this};
    bool areServicesReady = false;
    /// The auth service may have let someone in whom the class records have not admitted yet.
    bool isVetting = false;
    bool isPasswordVisible = false;
    bool isNewPasswordVisible = false;
    bool isConfirmPasswordVisible = false;
    std::shared_ptr<Activation> activation;
};
