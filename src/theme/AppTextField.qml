import QtQuick
import QtQuick.Templates as T

// A one-line input with its label inside. Enter emits `accepted`.
T.TextField {
    id: control

    required property string label
    property bool masked: false
    // Keeps the text clear of a button that is anchored at the right.
    property bool hasTrailingButton: false

    implicitWidth: 400
    implicitHeight: 116
    leftPadding: Theme.gap
    rightPadding: hasTrailingButton ? Theme.touchSize + Theme.smallGap : Theme.gap
    topPadding: 42
    bottomPadding: Theme.tinyGap
    verticalAlignment: TextInput.AlignVCenter
    color: Theme.ink
    selectionColor: Theme.amber
    selectedTextColor: Theme.ink
    font.family: Theme.bodyFont
    font.pixelSize: Theme.bodySize + 2
    font.hintingPreference: Font.PreferNoHinting
    echoMode: masked ? TextInput.Password : TextInput.Normal
    selectByMouse: true
    opacity: enabled ? 1 : 0.5

    Accessible.name: label

    background: Rectangle {
        radius: Theme.controlRadius
        color: "white"
        border.width: control.activeFocus ? 4 : 2
        border.color: control.activeFocus ? Theme.orange : Theme.mist

        AppText {
            x: control.leftPadding
            y: 12
            text: control.label
            fontSize: Theme.captionSize
            color: control.activeFocus ? Theme.rust : Theme.slate
            Accessible.ignored: true
        }
    }
}
