import QtQuick
import QtQuick.Layouts

AppText {
    Layout.fillWidth: true
    color: Theme.slate
    horizontalAlignment: Text.AlignHCenter
}
