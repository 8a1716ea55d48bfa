/*
 * Drives the password form from opening to result: a submit is checked on the device by
 * PasswordChangeProblem, and only input that passes goes to ChangePassword in the background. That
 * task signs in again with the current password before it sets the new one. The form writes to two
 * status lines, and opening or closing it clears both.
 */
#include "accounts/settings/PasswordChanger.h"

#include "accounts/settings/AccountChanges.h"
#include "accounts/settings/SettingsRules.h"
#include "platform/Log.h"

void PasswordChanger::Start() {
    changePasswordButton.OnClick([this] { OnChangePasswordClicked(); });
    submitChangePasswordButton.OnClick([this] { OnChangePasswordSubmitted(); });
    changePasswordPanel.Hide();
}

void PasswordChanger::OnChangePasswordClicked() {
    changePasswordPanel.Show();
    feedbackText.SetText({});
    changePassfeedbackText.SetText({});
    EmptyInputs();
}

void PasswordChanger::closeChangePasswordPanel() {
    changePasswordPanel.Hide();
    feedbackText.SetText({});
    changePassfeedbackText.SetText({});
}

void PasswordChanger::OnChangePasswordSubmitted() {
    // A second run would try the password that the first has just replaced, and report that as a failure.
    if (changing.IsRunning()) return;
    // Spaces around an entry are dropped before the check and the change alike, so " abc1 " is
    // checked and sent as "abc1".
    const QString current = currentPasswordInput.Text().trimmed();
    const QString next = newPasswordInput.Text().trimmed();
    if (const auto problem = PasswordChangeProblem(current, next, confirmNewPasswordInput.Text().trimmed())) {
        return changePassfeedbackText.SetText(*problem);
    }
    changing = StartRoutine(Change(current, next));
}

Task<> PasswordChanger::Change(QString currentPassword, QString newPassword) {
    try {
        co_await needs->background.Run(ChangePassword, needs->auth, currentPassword, newPassword);
        // Form and inputs are cleared only after success. After a failure they stay as they are,
        // so that the current password can be corrected without typing the rest again.
        changePasswordPanel.Hide();
        EmptyInputs();
        changePassfeedbackText.SetText("Password changed successfully!");
    } catch (const Failure& failure) {
        changePassfeedbackText.SetText("Check your current password and try again.");
        Log::Error("Password change error: {0}", failure.what());
    }
}

void PasswordChanger::EmptyInputs() {
    // The braced list holds copies, so this relies on a copied InputField still reaching the same
    // element on the screen.
    for (const InputField& input : {currentPasswordInput, newPasswordInput, confirmNewPasswordInput}) input.SetText({});
}
