import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

// An amount beside its picture, on a pill. The label is its child.
Rectangle {
    id: badge

    default property alias label: row.data
    required property string picture

    implicitWidth: row.implicitWidth + 2 * Theme.gap
    implicitHeight: row.implicitHeight + 2 * Theme.smallGap
    radius: height / 2
    color: Theme.ink

    RowLayout {
        id: row

        anchors.centerIn: parent
        spacing: 12

        RawImage {
            implicitWidth: 48
            implicitHeight: 48
            source: Theme.picture(badge.picture)
        }
    }
}
