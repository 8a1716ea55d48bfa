import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    ProfileSettingsManager {
        id: manager

        feedbackText: page.feedbackText
        emailChangePopup: emailChangePopup
        emailPopupContainer: emailPopupContainer
        popupOkButton: popupOkButton
        editor: page.editor
        picture: page.profileImage.picture
        pullToRefresh: page.pullToRefresh
    }

    // What the on-screen keyboard leaves free.
    Item {
        width: parent.width
        height: parent.height - viewport.keyboardHeight

        FormViewport { id: viewport }

        SettingsPage {
            id: page

            anchors.fill: parent
            profilePanel: profilePanel
            changePasswordPanel: changePasswordPanel
            onBack: manager.LoadProfileScene()
            onLogOut: manager.logout()
            onDeleteAccount: deletion.deleter.OpenDeleteAccountPanel()
        }

        AvatarPicker {
            id: profilePanel

            chooser: page.chooser
            pictures: page.profileImage.builtIn
            current: page.profileImage.source
        }

        ChangePasswordPanel {
            id: changePasswordPanel

            openButton: page.changePasswordButton
            screenStatus: page.feedbackText
            statusPlaceWhenClosed: page.passwordStatusPlace
        }

        DeleteAccountPanels {
            id: deletion

            editor: page.editor
        }

        Modal {
            id: emailChangePopup

            Heading {
                Layout.fillWidth: true
                text: "Log in again with your new email"
                color: Theme.ink
            }
            AppText {
                id: emailPopupContainer

                Layout.fillWidth: true
                text: page.playerEmailInput.text
                color: Theme.slate
            }
            AppButton {
                id: popupOkButton

                Layout.fillWidth: true
                text: "OK"
            }
        }
    }
}
