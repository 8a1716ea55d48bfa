import QtQuick
import QtQuick.Templates as T

T.ProgressBar {
    id: control

    property color color: Theme.amber
    property color trackColor: Theme.outline

    implicitWidth: 400
    implicitHeight: 20

    Accessible.name: "Progress"

    background: Rectangle {
        radius: height / 2
        color: control.trackColor
    }

    contentItem: Item {
        Rectangle {
            visible: control.position > 0
            width: Math.max(height, control.position * parent.width)
            height: parent.height
            radius: height / 2
            color: control.color
        }
    }
}
