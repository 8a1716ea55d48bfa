import QtQuick
import Tavimo.Engine
import Tavimo.Theme

// A card of the chapter list: the picture beside the title and the progress.
Pressable {
    text: title.text
    radius: Theme.cardRadius
    padding: Theme.smallGap
    rightPadding: Theme.gap

    contentItem: Item {
        implicitHeight: Math.max(picture.height, details.height)

        RawImage {
            id: picture

            objectName: "Image"
            anchors.verticalCenter: parent.verticalCenter
            width: 200
            height: 160
            cover: true
            radius: Theme.controlRadius
        }
        Column {
            id: details

            anchors { left: picture.right; leftMargin: Theme.gap; right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: Theme.smallGap

            Heading {
                id: title

                objectName: "Title"
                width: parent.width
                color: Theme.ink
            }
            Row {
                spacing: Theme.smallGap

                AppProgressBar {
                    id: cardProgress

                    anchors.verticalCenter: parent.verticalCenter
                    width: details.width - percent.width - Theme.smallGap
                    color: position === 1 ? Theme.green : Theme.orange
                    trackColor: Theme.sand
                }
                AppText {
                    id: percent

                    width: 76
                    text: Math.floor(cardProgress.value) + "%"
                    color: Theme.slate
                    fontSize: Theme.captionSize
                    font.bold: true
                    horizontalAlignment: Text.AlignRight
                }
            }
        }
    }
}
