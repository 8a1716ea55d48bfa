import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    LoginManager {
        id: manager

        loginPanel: loginPanel
        emailInput: emailInput
        passwordInput: passwordInput
        toggleIcon: passwordInput.eye
        feedbackText: feedbackText
        loginButton: loginButton
        buttonAnimator: loginButton
        changePasswordPanel: changePasswordPanel
        newPasswordInput: newPasswordInput
        newPasswordToggleIcon: newPasswordInput.eye
        confirmPasswordInput: confirmPasswordInput
        confirmPasswordToggleIcon: confirmPasswordInput.eye
        changePassFeedbackText: changePassFeedbackText
        changePasswordButton: changePasswordButton
        buttonChangeAnimator: changePasswordButton
        eyeOpenSprite: "visibility"
        eyeClosedSprite: "visibility_off"
    }
    KeyboardHandler { panelToMove: loginPanel }
    KeyboardHandler1 { panelToMove: changePasswordPanel }

    FormPage {
        id: loginPanel

        FormHeader {
            picture: "mascot"
            title: "Welcome to Tavimo"
            subtitle: "Log in and keep on coding."
        }

        Card {
            Layout.fillWidth: true
            spacing: Theme.smallGap

            AppTextField {
                id: emailInput

                Layout.fillWidth: true
                label: "Email"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                onAccepted: manager.OnLoginButtonClick()
            }
            RevealablePassword {
                id: passwordInput

                Layout.fillWidth: true
                label: "Password"
                onEyeClicked: manager.ToggleVisibility()
                onAccepted: manager.OnLoginButtonClick()
            }
            AppText {
                Layout.fillWidth: true
                visible: !feedbackText.visible
                text: "First time? Use the temporary password that you got when you registered."
                fontSize: Theme.captionSize
                color: Theme.slate
                horizontalAlignment: Text.AlignHCenter
            }
            StatusLine {
                id: feedbackText

                Layout.fillWidth: true
                visible: text !== ""
                onTextChanged: loginPanel.reveal(feedbackText)
            }
            AppButton {
                id: loginButton

                Layout.fillWidth: true
                text: "Login"
                onClicked: manager.OnLoginButtonClick()
            }
            LinkButton {
                id: forgotPasswordButton

                Layout.fillWidth: true
                text: "Forgot password?"
                textColor: Theme.rust
                onClicked: manager.OnForgotPasswordClicked()
            }
        }

        AppButton {
            id: registerButton

            Layout.fillWidth: true
            // Leaving in the middle of a sign-in would skip its checks.
            enabled: loginButton.enabled
            text: "New here? Register"
            glyph: "person_add"
            color: Theme.raised
            onClicked: manager.RegisterButtonClick()
        }
    }

    FormPage {
        id: changePasswordPanel

        visible: false

        FormHeader {
            picture: "mascot-happy"
            title: "Almost there!"
            subtitle: "Choose a password of your own, with at least 6 characters."
        }

        Card {
            Layout.fillWidth: true
            spacing: Theme.smallGap

            RevealablePassword {
                id: newPasswordInput

                Layout.fillWidth: true
                label: "New password"
                onEyeClicked: manager.ToggleNewPasswordVisibility()
                onAccepted: manager.OnChangePasswordSubmit()
            }
            RevealablePassword {
                id: confirmPasswordInput

                Layout.fillWidth: true
                label: "Confirm password"
                onEyeClicked: manager.ToggleConfirmPasswordVisibility()
                onAccepted: manager.OnChangePasswordSubmit()
            }
            StatusLine {
                id: changePassFeedbackText

                Layout.fillWidth: true
                onTextChanged: changePasswordPanel.reveal(changePassFeedbackText)
            }
            AppButton {
                id: changePasswordButton

                Layout.fillWidth: true
                text: "Create my account"
                onClicked: manager.OnChangePasswordSubmit()
            }
        }

        LinkButton {
            id: backToLoginButton

            Layout.fillWidth: true
            enabled: changePasswordButton.enabled
            text: "Back to login"
            onClicked: manager.BackToLogin()
        }
    }
}
