import QtQuick

// A screen's status text. Its colour is fixed by what it says, so it brings a backdrop on which that can be read.
AppText {
    id: line

    horizontalAlignment: Text.AlignHCenter
    padding: text ? Theme.smallGap : 0
    font.bold: true

    Accessible.role: Accessible.AlertMessage

    Rectangle {
        anchors.fill: parent
        z: -1
        visible: line.text !== ""
        radius: Theme.smallGap
        color: line.color.hsvValue < 0.5 ? Theme.sand : Theme.night
    }
}
