import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Engine
import Tavimo.Theme

// The deletion form, and the farewell that follows it.
Item {
    id: panels

    required property ProfileEditor editor
    readonly property alias deleter: deleter

    anchors.fill: parent

    AccountDeleter {
        id: deleter

        deleteAccountPanel: deleteAccountPanel
        deletePasswordInput: deletePasswordInput
        deleteFeedbackText: deleteFeedbackText
        farewellPanel: farewellPanel
        editor: panels.editor
    }

    Modal {
        id: deleteAccountPanel

        ModalHeader {
            title: "Delete account?"
            onClose: deleter.CancelDeleteAccount()
        }
        AppText {
            Layout.fillWidth: true
            text: "You will not be able to log in again, and this cannot be undone. Your teacher keeps your record and your results."
            color: Theme.ink
        }
        AppTextField {
            id: deletePasswordInput

            Layout.fillWidth: true
            label: "Password"
            masked: true
            onAccepted: deleter.OnDeleteAccountButtonClicked()
        }
        ColumnLayout {
            id: formStatusPlace

            StatusLine {
                id: deleteFeedbackText

                parent: farewellPanel.visible ? farewellStatusPlace : formStatusPlace
                Layout.fillWidth: true
                visible: text !== ""
            }
        }
        AppButton {
            id: confirmDeleteButton

            Layout.fillWidth: true
            text: "Delete my account"
            color: Theme.coral
            onClicked: deleter.OnDeleteAccountButtonClicked()
        }
        AppButton {
            id: cancelDeleteButton

            Layout.fillWidth: true
            text: "Keep my account"
            color: Theme.sand
            onClicked: deleter.CancelDeleteAccount()
        }
    }

    Modal {
        id: farewellPanel

        RawImage {
            Layout.fillWidth: true
            Layout.preferredHeight: 280
            source: Theme.picture("mascot-sad")
        }
        ColumnLayout { id: farewellStatusPlace }
    }
}
