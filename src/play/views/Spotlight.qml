pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

// The picture at the top of a result, on a disc. When it is shown, confetti bursts out from behind it.
Item {
    id: spotlight

    required property string picture
    property bool hasConfetti: true
    // How far the confetti has flown, from 0 to 1.
    property real burst
    readonly property list<color> colours: [Theme.orange, Theme.teal, Theme.violet, Theme.coral, Theme.sky, Theme.amber]

    Layout.fillWidth: true
    implicitHeight: 320

    NumberAnimation on burst {
        running: spotlight.visible
        from: 0
        to: 1
        duration: 3 * Theme.gentle
        easing.type: Easing.OutCubic
    }

    Repeater {
        model: spotlight.hasConfetti ? 18 : 0

        Rectangle {
            required property int index
            // Two fans, to the left and to the right, with the pieces at three distances.
            readonly property real angle: (Math.floor(index / 2) - 4) * 0.17 + (index % 2) * Math.PI
            readonly property real reach: (190 + 36 * (index % 3)) * spotlight.burst

            x: (spotlight.width - width) / 2 + reach * Math.cos(angle)
            y: (spotlight.height - height) / 2 + reach * Math.sin(angle) * 0.9
            width: index % 4 === 0 ? 18 : 26
            height: index % 4 === 0 ? 18 : 12
            radius: index % 4 === 0 ? 9 : 3
            rotation: index * 67 * spotlight.burst
            color: spotlight.colours[(index + Math.floor(index / 6)) % 6]
            antialiasing: true
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 310
        height: width
        radius: width / 2
        color: Theme.sand
    }
    RawImage {
        anchors.centerIn: parent
        width: 250
        height: 250
        source: Theme.picture(spotlight.picture)
    }
}
