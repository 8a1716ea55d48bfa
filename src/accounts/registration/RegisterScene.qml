import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    RegisterManager {
        id: manager

        studentNumberInput: studentNumberInput
        fullNameInput: fullNameInput
        emailInput: emailInput
        classCodeInput: classCodeInput
        feedbackText: feedbackText
        regButton: regButton
        buttonAnimator: regButton
        termsToggle: termsToggle
        loginLink: loginLink
        tos: tos
        pp: pp
        qrScannerPanel: scanner.panel
    }
    RegKeyboardHandler { panelToMove: registerPanel }

    FormPage {
        id: registerPanel

        FormHeader {
            picture: "mascot-happy"
            pictureSize: 140
            title: "Join your class"
            subtitle: "Your teacher has the class code."
        }

        Card {
            Layout.fillWidth: true
            spacing: Theme.smallGap

            AppTextField {
                id: studentNumberInput

                Layout.fillWidth: true
                label: "Student number (10 characters)"
                inputMethodHints: Qt.ImhNoPredictiveText
                onAccepted: manager.OnRegisterClick()
            }
            AppTextField {
                id: fullNameInput

                Layout.fillWidth: true
                label: "Full name"
                onAccepted: manager.OnRegisterClick()
            }
            AppTextField {
                id: emailInput

                Layout.fillWidth: true
                label: "Email"
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                onAccepted: manager.OnRegisterClick()
            }
            AppTextField {
                id: classCodeInput

                Layout.fillWidth: true
                label: "Class code"
                hasTrailingButton: true
                inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
                onAccepted: manager.OnRegisterClick()

                IconButton {
                    id: scanButton

                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Scan the class's QR code"
                    glyph: "qr_code_scanner"
                    color: Theme.sand
                    radius: Theme.smallGap
                    onClicked: manager.OnTapScanClassCode()
                }
            }
            AppCheckBox {
                id: termsToggle

                Layout.fillWidth: true
                text: "I accept the terms and privacy policy"
                textColor: Theme.ink
            }
            Row {
                Layout.alignment: Qt.AlignHCenter

                LinkButton {
                    id: tosButton

                    text: "Terms of Service"
                    textColor: Theme.rust
                    onClicked: manager.OnTosButtonClick()
                }
                LinkButton {
                    id: ppButton

                    text: "Privacy Policy"
                    textColor: Theme.rust
                    onClicked: manager.OnPpButtonClick()
                }
            }
            StatusLine {
                id: feedbackText

                // In the code font, I and l, and O and 0, can be told apart.
                property bool holdsPassword: false

                Layout.fillWidth: true
                visible: text !== ""
                font.family: holdsPassword ? Theme.codeFont : Theme.bodyFont
                onTextChanged: registerPanel.reveal(feedbackText)
            }
            AppButton {
                id: regButton

                Layout.fillWidth: true
                text: "Register"
                onClicked: manager.OnRegisterClick()
            }
        }

        LinkButton {
            id: loginLink

            Layout.fillWidth: true
            text: "Already registered? Log in"
            onClicked: manager.LoginButtonClick()
        }
    }

    TermsOfService {
        id: tos

        onClosed: manager.CloseTosButtonClick()
    }
    PrivacyPolicy {
        id: pp

        onClosed: manager.ClosePpButtonClick()
    }
    QrScanner { id: scanner }
}
