import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

// A choice of a live question. Once locked it fades, unless it was the student's answer or is the right one.
Pressable {
    id: control

    property bool isCode: false
    property bool pressedAnswer: false
    property bool rightAnswer: false

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: 1
    Layout.minimumHeight: Math.max(128, implicitHeight)
    horizontalPadding: Theme.gap
    verticalPadding: Theme.smallGap

    Accessible.description: rightAnswer ? "The right answer" : pressedAnswer ? "Your answer" : ""

    contentItem: CodeText {
        text: control.text
        color: Theme.ink
        code: control.isCode
        fontSize: control.isCode ? Theme.bodySize + 2 : Theme.headingSize
        font.bold: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    Binding {
        target: control.background
        property: "opacity"
        value: control.enabled || control.pressedAnswer || control.rightAnswer ? 1 : 0.6
    }

    Rectangle {
        x: parent.width - width + Theme.tinyGap
        y: -Theme.tinyGap
        width: 48
        height: 48
        radius: 24
        visible: control.pressedAnswer || control.rightAnswer
        color: Theme.ink
        border.width: 3
        border.color: control.color

        Icon {
            anchors.centerIn: parent
            glyph: control.rightAnswer ? "check" : "person"
            size: 32
            color: control.color
        }
    }
}
