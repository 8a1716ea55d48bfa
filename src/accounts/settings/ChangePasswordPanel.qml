import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Theme

Modal {
    id: panel

    required property Item openButton
    required property Item screenStatus
    // Where the form's status line stands while the form is closed.
    required property Item statusPlaceWhenClosed

    PasswordChanger {
        id: changer

        changePasswordButton: panel.openButton
        changePasswordPanel: panel
        currentPasswordInput: currentPasswordInput
        newPasswordInput: newPasswordInput
        confirmNewPasswordInput: confirmNewPasswordInput
        submitChangePasswordButton: submitChangePasswordButton
        changePassfeedbackText: changePassfeedbackText
        feedbackText: panel.screenStatus
    }

    ModalHeader {
        title: "Change password"
        onClose: changer.closeChangePasswordPanel()
    }
    AppTextField {
        id: currentPasswordInput

        Layout.fillWidth: true
        label: "Current password"
        masked: true
        onAccepted: changer.OnChangePasswordSubmitted()
    }
    AppTextField {
        id: newPasswordInput

        Layout.fillWidth: true
        label: "New password"
        masked: true
        onAccepted: changer.OnChangePasswordSubmitted()
    }
    AppTextField {
        id: confirmNewPasswordInput

        Layout.fillWidth: true
        label: "New password again"
        masked: true
        onAccepted: changer.OnChangePasswordSubmitted()
    }
    AppText {
        Layout.fillWidth: true
        visible: changePassfeedbackText.text === ""
        text: "Use 8 characters or more, with upper and lower case, a number and a special character."
        color: Theme.slate
        fontSize: Theme.captionSize
    }
    ColumnLayout {
        id: statusPlace

        StatusLine {
            id: changePassfeedbackText

            parent: panel.visible ? statusPlace : panel.statusPlaceWhenClosed
            Layout.fillWidth: true
            visible: text !== ""
        }
    }
    AppButton {
        id: submitChangePasswordButton

        Layout.fillWidth: true
        text: "Change password"
    }
}
