import QtQuick
import QtQuick.Templates as T

// Anything that can be tapped: a rounded face that gives under the finger. `text` is its accessible name.
T.Button {
    id: control

    property color color: Theme.cream
    property real radius: Theme.controlRadius
    property bool clickSound: true
    property real bounce: 1

    function trigger(name: string) {
        if (name === "Clicked")
            clickAnimation.restart();
    }

    implicitWidth: Math.max(Theme.touchSize, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.touchSize, implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.TabFocus
    hoverEnabled: true
    scale: (down ? 0.96 : 1) * bounce

    Accessible.name: text
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()
    onClicked: if (clickSound) Theme.buttonClicked()

    Behavior on scale {
        NumberAnimation { duration: Theme.quick }
    }

    background: Rectangle {
        radius: control.radius
        color: control.color

        Rectangle {
            anchors.fill: parent
            radius: control.radius
            color: Theme.isLight(control.color) ? Theme.ink : Theme.cream
            opacity: !control.enabled ? 0 : control.down ? 0.14 : control.hovered ? 0.05 : 0
        }
    }

    FocusRing {
        visible: control.visualFocus
        radius: control.radius + 8
    }

    SequentialAnimation {
        id: clickAnimation

        PropertyAction { target: control; property: "bounce"; value: 1.06 }
        PauseAnimation { duration: Theme.quick }
        PropertyAction { target: control; property: "bounce"; value: 1 }
    }
}
