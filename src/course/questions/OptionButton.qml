import QtQuick
import Tavimo.Theme

// One option. Its presenter colours the chosen one, and the mark and the border follow.
Pressable {
    id: option

    property bool isCode: false
    readonly property bool chosen: !Qt.colorEqual(color, "white")

    objectName: "option"
    color: "white"
    leftPadding: Theme.touchSize
    rightPadding: Theme.gap
    verticalPadding: Theme.gap

    Accessible.role: Accessible.RadioButton
    Accessible.checked: chosen

    contentItem: CodeText {
        text: option.text
        color: Theme.ink
        code: option.isCode
        fontSize: option.isCode ? Theme.codeSize : Theme.bodySize + 2
        verticalAlignment: Text.AlignVCenter
        Accessible.ignored: true
    }

    Icon {
        width: Theme.touchSize
        height: option.height
        glyph: option.chosen ? "check_circle" : "radio_button_unchecked"
        color: option.chosen ? Theme.ink : Theme.mist
    }
    Rectangle {
        anchors.fill: parent
        visible: option.chosen
        radius: option.radius
        color: "transparent"
        border.width: 6
        border.color: Theme.orange
    }
}
