import QtQuick
import Tavimo.Engine
import Tavimo.Theme

Pressable {
    id: banner

    text: "Join a live quiz"
    color: Theme.raised
    radius: Theme.cardRadius
    padding: Theme.smallGap
    rightPadding: Theme.gap

    contentItem: Item {
        implicitHeight: Math.max(picture.height, words.height)

        RawImage {
            id: picture

            anchors.verticalCenter: parent.verticalCenter
            width: 160
            height: 120
            source: Theme.picture("live-quiz")
        }
        Column {
            id: words

            anchors { left: picture.right; leftMargin: Theme.smallGap; right: scan.left; verticalCenter: parent.verticalCenter }

            Heading {
                width: parent.width
                text: banner.text
            }
            AppText {
                width: parent.width
                text: "Play with your whole class"
                color: Theme.mist
                fontSize: Theme.captionSize
            }
        }
        Rectangle {
            id: scan

            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: 72
            height: 72
            radius: 36
            color: Theme.amber

            Icon {
                anchors.centerIn: parent
                glyph: "bolt"
                color: Theme.ink
            }
        }
    }
}
