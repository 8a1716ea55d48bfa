import QtQuick
import Tavimo.Theme

// A piece of a sentence, as high as a blank. It wraps only when it is too long for a whole row.
Item {
    id: piece

    // A tab draws nothing and is two spaces wide, so that with the gaps on either side it indents as far as four.
    readonly property bool isTab: label.text === "\t"

    objectName: "sentenceText"
    implicitWidth: isTab ? 2 * metrics.advanceWidth(" ")
                         : Math.min(Math.ceil(label.implicitWidth), parent ? parent.width : 0)
    implicitHeight: Math.max(72, label.implicitHeight)

    CodeText {
        id: label

        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        visible: !piece.isTab
    }
    FontMetrics {
        id: metrics

        font: label.font
    }
}
