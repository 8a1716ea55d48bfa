import QtQuick

// A labelled button. Amber is a screen's main action; give the others `Theme.raised`, `Theme.sand` or `Theme.coral`.
Pressable {
    id: control

    property string glyph
    property color textColor: Theme.isLight(color) ? Theme.ink : Theme.cream

    color: Theme.amber
    opacity: enabled ? 1 : 0.5
    horizontalPadding: Theme.wideGap
    verticalPadding: Theme.smallGap

    contentItem: Item {
        id: face

        readonly property real iconRoom: control.glyph ? icon.implicitWidth + Theme.smallGap : 0

        implicitWidth: iconRoom + Math.ceil(label.implicitWidth)
        implicitHeight: label.implicitHeight

        Icon {
            id: icon

            x: label.x - face.iconRoom
            anchors.verticalCenter: parent.verticalCenter
            visible: control.glyph !== ""
            glyph: control.glyph
            size: 42
            color: control.textColor
        }
        Heading {
            id: label

            x: (face.width + face.iconRoom - width) / 2
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.ceil(implicitWidth), face.width - face.iconRoom)
            text: control.text
            color: control.textColor
            fontSize: Theme.bodySize + 2
            horizontalAlignment: Text.AlignHCenter
            Accessible.ignored: true
        }
    }
}
