import QtQuick
import QtQuick.Layouts
import Tavimo.Engine

// The drawing at the top of an overview.
RawImage {
    Layout.alignment: Qt.AlignHCenter
    implicitWidth: 220
    implicitHeight: 220
}
