import QtQuick
import QtQuick.Layouts

// A back button, the screen's title, and its children at the right. The title is cut after two lines.
Item {
    id: bar

    default property alias trailing: row.data
    property alias title: titleLabel.text
    property alias titleLabel: titleLabel
    property alias backButton: backButton
    property bool hasBack: true

    signal back

    implicitHeight: row.implicitHeight + 2 * Theme.smallGap

    RowLayout {
        id: row

        anchors.centerIn: parent
        width: Math.min(Theme.columnWidth, bar.width - 2 * Theme.wideGap)
        spacing: Theme.gap

        IconButton {
            id: backButton

            visible: bar.hasBack
            text: "Back"
            glyph: "arrow_back"
            onClicked: bar.back()
        }
        Heading {
            id: titleLabel

            Layout.fillWidth: true
            Layout.minimumHeight: Theme.touchSize
            verticalAlignment: Text.AlignVCenter
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
