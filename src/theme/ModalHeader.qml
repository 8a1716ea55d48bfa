import QtQuick
import QtQuick.Layouts

// The first row of a `Modal`: its title, and the button that closes it.
RowLayout {
    id: header

    property alias title: titleLabel.text

    signal close

    spacing: Theme.gap

    Heading {
        id: titleLabel

        Layout.fillWidth: true
        color: Theme.ink
        fontSize: Theme.titleSize
    }
    IconButton {
        id: closeButton

        text: "Close"
        glyph: "close"
        color: Theme.sand
        onClicked: header.close()
    }
}
