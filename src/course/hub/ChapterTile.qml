import QtQuick
import Tavimo.Engine
import Tavimo.Theme

// A chapter on the hub: its picture above its title.
Pressable {
    id: tile

    // Tiles that stand side by side keep room for two lines, so that they are equally high.
    property int titleLines: 1

    text: title.text
    radius: Theme.cardRadius
    padding: Theme.smallGap

    contentItem: Item {
        implicitHeight: picture.height + Theme.gap + Math.max(title.height, tile.titleLines * 1.3 * title.fontSize)

        RawImage {
            id: picture

            objectName: "TopicImage"
            width: parent.width
            height: Math.round(width / 2.1)
            cover: true
            radius: Theme.controlRadius
        }
        Heading {
            id: title

            objectName: "Title"
            x: Theme.smallGap
            width: arrow.x - x
            anchors.verticalCenter: arrow.verticalCenter
            color: Theme.ink
        }
        Icon {
            id: arrow

            anchors { top: picture.bottom; topMargin: Theme.tinyGap; right: parent.right; bottom: parent.bottom }
            glyph: "chevron_right"
            color: Theme.rust
        }
    }
}
