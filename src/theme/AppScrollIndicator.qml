import QtQuick
import QtQuick.Templates as T

T.ScrollIndicator {
    id: indicator

    implicitWidth: 14
    padding: 3
    visible: size < 1
    contentItem: Rectangle {
        radius: width / 2
        color: Theme.mist
        opacity: indicator.active ? 0.7 : 0.25
    }
}
