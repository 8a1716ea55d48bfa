import QtQuick
import Tavimo.Theme

// A password input with the eye that shows and hides its text.
AppTextField {
    id: field

    property alias eye: eye

    signal eyeClicked

    masked: true
    hasTrailingButton: true
    inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

    IconButton {
        id: eye

        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: field.masked ? "Show password" : "Hide password"
        glyph: "visibility"
        color: "transparent"
        iconColor: Theme.slate
        onClicked: field.eyeClicked()
    }
}
