import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    MenuManager {
        id: manager

        buttonAnimatorPlay: playButton
        buttonAnimatorAbout: aboutButton
        buttonAnimatorSettings: settingsButton
        playButton: playButton
        aboutButton: aboutButton
        settingsButton: settingsButton
        settingsPanel: settingsPanel
        creditsPanel: creditsPanel
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: 592
        spacing: Theme.gap

        Wordmark { Layout.alignment: Qt.AlignHCenter }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.sectionGap
            Layout.bottomMargin: Theme.sectionGap
            implicitWidth: 500
            implicitHeight: 500
            radius: width / 2
            color: Theme.raised

            RawImage {
                anchors.fill: parent
                anchors.margins: Theme.smallGap
                source: Theme.picture("mascot-happy")
            }
        }
        AppButton {
            id: playButton

            Layout.fillWidth: true
            Layout.preferredHeight: 128
            text: "Play"
            glyph: "play_arrow"
            radius: Theme.cardRadius
            // It has a sound of its own.
            clickSound: false
            onClicked: manager.LoadGameScene()
        }
        RowLayout {
            spacing: Theme.gap

            AppButton {
                id: aboutButton

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "About"
                glyph: "info"
                color: Theme.raised
                onClicked: manager.LoadAboutScene()
            }
            AppButton {
                id: settingsButton

                Layout.fillWidth: true
                Layout.preferredWidth: 1
                text: "Settings"
                glyph: "settings"
                color: Theme.raised
                onClicked: manager.LoadSettingScene()
            }
        }
    }

    Modal {
        id: settingsPanel

        ModalHeader {
            title: "Settings"
            onClose: manager.HideSettingsPanel()
        }
        AudioToggles { Layout.fillWidth: true }
        AppButton {
            id: creditsButton

            Layout.fillWidth: true
            text: "Credits"
            glyph: "favorite"
            onClicked: manager.LoadCreditsScene()
        }
    }

    CreditsPanel {
        id: creditsPanel

        onClose: manager.HideSettingsPanel()
    }
}
