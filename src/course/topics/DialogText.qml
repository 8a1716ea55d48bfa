import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

AppText {
    Layout.fillWidth: true
    color: Theme.slate
    horizontalAlignment: Text.AlignHCenter
}
