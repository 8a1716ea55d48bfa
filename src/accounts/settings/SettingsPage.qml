import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Shell
import Tavimo.Theme

// The settings screen without its panels.
Item {
    id: page

    required property Item profilePanel
    required property Item changePasswordPanel
    readonly property alias editor: editor
    readonly property alias chooser: chooser
    readonly property alias pullToRefresh: pullToRefresh
    readonly property alias profileImage: profileImage
    readonly property alias playerEmailInput: playerEmailInput
    readonly property alias feedbackText: feedbackText
    readonly property alias changePasswordButton: changePasswordButton
    readonly property alias passwordStatusPlace: passwordStatusPlace

    signal back
    signal logOut
    signal deleteAccount

    // One of two that share a row.
    component HalfButton: AppButton {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
    }

    ProfileEditor {
        id: editor

        playerNameInput: playerNameInput
        playerEmailInput: playerEmailInput
        passwordInputField: passwordInputField
        passwordPanel: passwordPanel
        saveButton: saveButton
        cancelButton: cancelButton
        feedbackText: feedbackText
        changePasswordPanel: page.changePasswordPanel
        chooser: chooser
    }

    PictureChooser {
        id: chooser

        picture: profileImage.picture
        profileImageButton: profileImageButton
        profilePanel: page.profilePanel
        profileOptions: profileImage.builtIn
        feedbackText: feedbackText
    }

    PullToRefresh {
        id: pullToRefresh

        scrollRect: scrollRect
        content: scrollRect.column
        refreshIndicator: refreshIndicator
    }

    TopBar {
        id: topBar

        width: parent.width
        title: "Profile settings"
        onBack: page.back()
    }

    ScrollArea {
        id: scrollRect

        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: saveBar.top }
        // The view also shrinks when the status line appears below it.
        data: FormViewport {}

        Card {
            Layout.fillWidth: true

            StudentAvatar {
                id: profileImage

                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: Theme.tinyGap
                size: 400
            }
            RowLayout {
                spacing: Theme.gap

                HalfButton {
                    id: avatarButton

                    text: "Avatar"
                    glyph: "face"
                    color: Theme.sand
                    onClicked: chooser.OpenProfilePanel()
                }
                HalfButton {
                    id: profileImageButton

                    text: "Photo"
                    glyph: "photo_library"
                    color: Theme.sand
                }
            }
            AppTextField {
                id: playerNameInput

                Layout.fillWidth: true
                label: "Name"
                onAccepted: editor.Submit()
            }
            AppTextField {
                id: playerEmailInput

                Layout.fillWidth: true
                label: "Email"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                onAccepted: editor.Submit()
            }
            ColumnLayout {
                id: passwordPanel

                AppTextField {
                    id: passwordInputField

                    Layout.fillWidth: true
                    label: "Password, to confirm the new email"
                    masked: true
                    onAccepted: editor.Submit()
                }
            }
        }

        Heading {
            Layout.topMargin: Theme.smallGap
            text: "Account"
        }
        ColumnLayout { id: passwordStatusPlace }
        MenuRow {
            id: changePasswordButton

            text: "Change password"
            glyph: "lock"
            badgeColor: Theme.sky
        }
        MenuRow {
            id: logoutButton

            text: "Log out"
            glyph: "exit_to_app"
            badgeColor: Theme.amber
            onClicked: page.logOut()
        }
        MenuRow {
            id: deleteAccountButton

            text: "Delete account"
            glyph: "delete"
            badgeColor: Theme.coral
            onClicked: page.deleteAccount()
        }
    }

    RefreshIndicator {
        id: refreshIndicator

        over: scrollRect
    }

    Rectangle {
        id: saveBar

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: saveColumn.implicitHeight + 2 * Theme.smallGap
        color: Theme.raised

        ColumnLayout {
            id: saveColumn

            anchors.centerIn: parent
            width: scrollRect.column.width
            spacing: Theme.smallGap

            StatusLine {
                id: feedbackText

                Layout.fillWidth: true
                visible: text !== ""
                // A picture host's error page may be of any length.
                maximumLineCount: 4
                elide: Text.ElideRight
            }
            RowLayout {
                spacing: Theme.gap

                HalfButton { id: cancelButton; text: "Cancel"; color: Theme.outline }
                HalfButton { id: saveButton; text: "Save"; glyph: "check" }
            }
        }
    }
}
