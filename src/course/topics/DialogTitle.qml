import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

Heading {
    Layout.fillWidth: true
    color: Theme.ink
    fontSize: Theme.titleSize
    horizontalAlignment: Text.AlignHCenter
}
