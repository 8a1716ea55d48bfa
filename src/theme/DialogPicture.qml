import QtQuick
import QtQuick.Layouts
import Tavimo.Engine

// The drawing at the top of a dialog.
RawImage {
    Layout.alignment: Qt.AlignHCenter
    implicitWidth: 220
    implicitHeight: 220
}
