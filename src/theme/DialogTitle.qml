import QtQuick
import QtQuick.Layouts

Heading {
    Layout.fillWidth: true
    color: Theme.ink
    fontSize: Theme.titleSize
    horizontalAlignment: Text.AlignHCenter
}
