import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

// A wide button that leads somewhere: a coloured badge, its text and an arrow.
Pressable {
    id: row

    property alias glyph: icon.glyph
    property alias badgeColor: badge.color

    Layout.fillWidth: true
    color: Theme.raised
    padding: Theme.gap

    contentItem: RowLayout {
        spacing: Theme.gap

        Rectangle {
            id: badge

            implicitWidth: 72
            implicitHeight: 72
            radius: Theme.smallGap

            Icon {
                id: icon

                anchors.centerIn: parent
                size: 44
                color: Theme.ink
            }
        }
        Heading {
            Layout.fillWidth: true
            text: row.text
            fontSize: Theme.bodySize + 2
            Accessible.ignored: true
        }
        Icon {
            glyph: "chevron_right"
            color: Theme.mist
        }
    }
}
