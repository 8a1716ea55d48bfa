#pragma once

#include "accounts/registration/PasswordMail.h"
#include "accounts/registration/RegistrationReport.h"
#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "platform/DataFolder.h"
#include "shell/navigation/SceneNames.h"
#include "shell/scanner/QrScannerPanel.h"
#include "store/AuthService.h"

/// The registration screen: puts a student into a class as a pending record, and mails the temporary password.
class RegisterManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        DocumentStore& store;
        AuthService& auth;
        DataFolder& folder;
        HttpClient& http;
        BackgroundWork& background;
        Clock& clock;
        MailService mail;
        /// When empty, each probe draws its own.
        QString probePassword;
    };

    ELEMENT(InputField, studentNumberInput)
    ELEMENT(InputField, fullNameInput)
    ELEMENT(InputField, emailInput)
    ELEMENT(InputField, classCodeInput)
    /// Its `holdsPassword` property is set while the student has to copy from it.
    ELEMENT(Label, feedbackText)
    ELEMENT(Button, regButton)
    ELEMENT(Animator, buttonAnimator)
    ELEMENT(Toggle, termsToggle)
    ELEMENT(Button, loginLink)
    ELEMENT(Panel, tos)
    ELEMENT(Panel, pp)
    REFERENCE(QrScannerPanel, qrScannerPanel)
    SETTING(QString, loginSceneName, SceneName::login)

    /// Also for Enter in a field, so it does nothing while Register is disabled.
    Q_INVOKABLE void OnRegisterClick();
    Q_INVOKABLE void LoginButtonClick() { std::ignore = Scenes().LoadAsync(loginSceneName); }
    Q_INVOKABLE void OnTapScanClassCode();
    Q_INVOKABLE void OnTosButtonClick() { tos.Show(); }
    Q_INVOKABLE void CloseTosButtonClick() { tos.Hide(); }
    Q_INVOKABLE void OnPpButtonClick() { pp.Show(); }
    Q_INVOKABLE void ClosePpButtonClick() { pp.Hide(); }

private:
    void Start() override;
    void OnTermsToggleChanged(bool isOn);
    void SetRegButtonState(bool enabled) const;

    Task<> Register(RegistrationForm form);
    /// The text that turns the registration down, if a check has one.
    Task<std::optional<QString>> Check(RegistrationForm form);
    /// When the refusal is that the address is taken by the record of an earlier registration on this device, whose
    /// outcome it never learnt, that registration's temporary password.
    Task<std::optional<QString>> PasswordOfOwnRecord(QString refusal, RegistrationForm form);
    Task<> Enrol(RegistrationForm form);
    /// Applies a change to the report, and shows its line when that has changed with it.
    void Update(RegistrationReport& report, const QString& email, const std::function<void()>& change) const;
    void ShowStatus(const QString& text, const QColor& color, bool holdsPassword = false) const;

    Wired<Needs> needs{this};
    bool isRegistering = false;
    /// Counts the presses of Register that began a run.
    int runs = 0;
};
