import QtQuick
import Tavimo.Theme

// A line that pops up for a moment. Taps go through it.
Rectangle {
    id: remark

    function say(line: string) {
        label.text = line;
        showing.restart();
    }

    function hush() {
        showing.stop();
    }

    anchors.horizontalCenter: parent.horizontalCenter
    width: label.width + 2 * Theme.wideGap
    height: label.height + 2 * Theme.smallGap
    radius: height / 2
    color: Theme.coral
    visible: showing.running

    Heading {
        id: label

        anchors.centerIn: parent
        color: Theme.ink
        fontSize: Theme.captionSize
        Accessible.role: Accessible.AlertMessage
    }

    SequentialAnimation {
        id: showing

        NumberAnimation {
            target: remark
            property: "scale"
            from: 0.7
            to: 1
            duration: Theme.gentle
            easing.type: Easing.OutBack
        }
        PauseAnimation { duration: 1600 }
    }
}
