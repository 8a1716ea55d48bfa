import QtQuick

// Marks the control that the keyboard is on. Two tones, so that it shows on light and on dark.
Rectangle {
    anchors.fill: parent
    anchors.margins: -8
    z: 1
    radius: Theme.controlRadius + 8
    color: "transparent"
    border.width: 7
    border.color: Theme.night

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "transparent"
        border.width: 4
        border.color: Theme.sky
    }
}
