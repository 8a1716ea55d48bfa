import QtQuick
import Tavimo.Engine
import Tavimo.Theme

// A picture that covers a circle, in a ring.
RawImage {
    id: avatar

    property real size: Theme.touchSize
    property color ringColor: Theme.amber

    implicitWidth: size
    implicitHeight: size
    cover: true
    radius: width / 2

    Accessible.role: Accessible.Graphic
    Accessible.name: "Profile picture"

    Rectangle {
        anchors.fill: parent
        anchors.margins: -Math.max(4, Math.round(avatar.size / 40))
        z: -1
        radius: width / 2
        color: avatar.ringColor
    }
}
