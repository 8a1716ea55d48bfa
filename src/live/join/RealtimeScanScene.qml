import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Live
import Tavimo.Shell
import Tavimo.Theme

Item {
    JoinCodeManager {
        id: manager

        qrScannerPanel: scanner.panel
        joinCodeInput: joinCodeInput
        feedbackText: feedbackText
        joinButton: joinButton
        scanButton: scanButton
        qrAndLoadingPanel: qrAndLoadingPanel
        displayQRPanel: displayQRPanel
        loadingPanel: loadingPanel
        loadingText: loadingText
    }

    Modal {
        visible: true

        RowLayout {
            Heading {
                Layout.fillWidth: true
                text: "Join a live quiz"
                fontSize: Theme.titleSize
                color: Theme.ink
            }
            IconButton {
                objectName: "closeJoinButton"
                // Closing in the middle of a join would leave a player in the lobby who never comes.
                enabled: !loadingPanel.visible
                text: "Close"
                glyph: "close"
                color: Theme.sand
                onClicked: manager.CloseOverlayScene()
            }
        }

        Item {
            id: qrAndLoadingPanel

            Layout.fillWidth: true
            implicitHeight: displayQRPanel.implicitHeight

            ColumnLayout {
                id: displayQRPanel

                width: parent.width
                spacing: Theme.gap

                RawImage {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 260
                    source: Theme.picture("live-quiz")
                }
                AppButton {
                    id: scanButton

                    Layout.fillWidth: true
                    text: "Scan QR code"
                    glyph: "qr_code_scanner"
                    color: Theme.sand
                }
            }

            WaitingNote {
                id: loadingPanel

                anchors.centerIn: parent
                width: parent.width
                visible: false

                AppText {
                    id: loadingText

                    Layout.fillWidth: true
                    color: Theme.ink
                    horizontalAlignment: Text.AlignHCenter
                }
            }
        }

        AppTextField {
            id: joinCodeInput

            Layout.fillWidth: true
            label: "Join code"
            // Typing would enable Join again, and start a second join.
            readOnly: loadingPanel.visible
            font.family: Theme.codeFont
            font.capitalization: Font.AllUppercase
            inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
            onAccepted: if (joinButton.enabled) joinButton.clicked()
        }
        StatusLine {
            id: feedbackText

            Layout.fillWidth: true
        }
        AppButton {
            id: joinButton

            Layout.fillWidth: true
            text: "Join"
        }
    }

    QrScanner { id: scanner }
}
