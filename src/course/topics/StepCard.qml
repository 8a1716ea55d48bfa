import QtQuick
import Tavimo.Theme

// A test or a lesson on the chapter page. A locked one is dark, shows a padlock and says what opens it.
Pressable {
    id: card

    required property string titleName
    required property string glyph
    required property color accent
    required property string openHint
    property string lockedHint

    text: title.text
    color: enabled ? Theme.cream : Theme.raised
    radius: Theme.cardRadius
    padding: Theme.gap

    Accessible.description: hint.text

    contentItem: Item {
        implicitHeight: Math.max(badge.height, words.height)

        Rectangle {
            id: badge

            anchors.verticalCenter: parent.verticalCenter
            width: 88
            height: 88
            radius: Theme.controlRadius
            color: card.enabled ? card.accent : Theme.outline

            Icon {
                anchors.centerIn: parent
                glyph: card.enabled ? card.glyph : "lock"
                color: card.enabled ? Theme.ink : Theme.mist
            }
        }
        Column {
            id: words

            anchors { left: badge.right; leftMargin: Theme.gap; right: arrow.left; verticalCenter: parent.verticalCenter }

            Heading {
                id: title

                objectName: card.titleName
                width: parent.width
                color: card.enabled ? Theme.ink : Theme.mist
            }
            AppText {
                id: hint

                width: parent.width
                text: card.enabled ? card.openHint : card.lockedHint
                color: card.enabled ? Theme.slate : Theme.mist
                fontSize: Theme.captionSize
            }
        }
        Icon {
            id: arrow

            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            visible: card.enabled
            glyph: "chevron_right"
            color: Theme.rust
        }
    }
}
