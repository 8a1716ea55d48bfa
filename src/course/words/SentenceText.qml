import QtQuick
import Tavimo.Theme

// A piece of a sentence, as high as a blank. It wraps only when it is too long for a whole row.
Item {
    objectName: "sentenceText"
    implicitWidth: Math.min(Math.ceil(label.implicitWidth), parent ? parent.width : 0)
    implicitHeight: Math.max(72, label.implicitHeight)

    CodeText {
        id: label

        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
    }
}
