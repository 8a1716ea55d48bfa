import QtQuick
import QtQuick.Templates as T

T.CheckBox {
    id: control

    property color textColor: Theme.cream

    implicitWidth: implicitContentWidth + leftPadding
    implicitHeight: Math.max(Theme.touchSize, implicitContentHeight)
    leftPadding: box.width + Theme.gap
    focusPolicy: Qt.TabFocus

    Keys.onReturnPressed: toggle()
    Keys.onEnterPressed: toggle()

    indicator: Rectangle {
        id: box

        y: (control.height - height) / 2
        width: 52
        height: 52
        radius: 14
        color: control.checked ? Theme.amber : "white"
        border.width: 3
        border.color: control.checked ? Theme.rust : Theme.slate

        Icon {
            anchors.centerIn: parent
            visible: control.checked
            glyph: "check"
            size: 42
            color: Theme.ink
        }
        FocusRing {
            visible: control.visualFocus
            radius: 22
        }
    }

    contentItem: AppText {
        text: control.text
        color: control.textColor
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }
}
