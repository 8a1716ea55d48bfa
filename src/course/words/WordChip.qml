import QtQuick
import Tavimo.Engine
import Tavimo.Theme
import Tavimo.Words

// A word to drag. It grows with its word, which wraps only when it is too long for the screen.
Rectangle {
    id: chip

    property alias word: draggable.word
    property size minimumSize
    readonly property int margin: Theme.smallGap

    objectName: "wordChip"
    implicitWidth: Math.max(minimumSize.width, 150, Math.ceil(label.implicitWidth) + 4 * margin)
    implicitHeight: Math.max(minimumSize.height, 72, label.implicitHeight + 2 * margin)
    width: Math.min(implicitWidth, parent ? parent.width - 100 : implicitWidth)
    radius: 18
    color: Theme.amber
    border.width: 3
    border.color: Theme.orange

    DraggableWord {
        id: draggable

        label: label
    }
    CanvasGroup {}

    CodeText {
        id: label

        anchors.fill: parent
        anchors.margins: chip.margin
        color: Theme.ink
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
    }
    DragArea {
        anchors.centerIn: parent
        width: chip.width
        height: Math.max(chip.height, Theme.touchSize)
        visible: draggable.enabled
    }
}
