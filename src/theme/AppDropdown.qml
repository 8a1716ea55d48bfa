pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T

// Picks one of a list of texts. Long ones wrap, in the box and in the list.
T.ComboBox {
    id: control

    required property string label
    property bool code: false
    property int fontSize: Theme.bodySize
    property color color: "white"
    // Where the box is in the window, in pixels, as of the moment its list opened.
    property rect place

    implicitWidth: 400
    implicitHeight: Math.max(Theme.touchSize, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: Theme.gap
    rightPadding: 72
    verticalPadding: Theme.smallGap
    focusPolicy: Qt.TabFocus

    Accessible.name: label

    background: Rectangle {
        radius: Theme.controlRadius
        color: control.color
        border.width: control.down ? 4 : 2
        border.color: control.down ? Theme.orange : Theme.mist

        FocusRing { visible: control.visualFocus }
    }

    indicator: Icon {
        x: control.width - width - Theme.smallGap
        y: (control.height - height) / 2
        glyph: "expand_more"
        color: control.enabled ? Theme.rust : Theme.mist
    }

    contentItem: CodeText {
        text: control.displayText
        color: Theme.ink
        code: control.code
        fontSize: control.fontSize
        verticalAlignment: Text.AlignVCenter
    }

    delegate: T.ItemDelegate {
        id: option

        required property int index
        required property string modelData

        width: control.width - 2 * Theme.tinyGap
        implicitHeight: Math.max(Theme.touchSize, implicitContentHeight + 2 * Theme.smallGap)
        horizontalPadding: Theme.smallGap
        text: modelData
        highlighted: control.highlightedIndex === index
        hoverEnabled: true

        background: Rectangle {
            radius: Theme.smallGap
            color: option.highlighted ? Theme.sand : "transparent"
        }
        contentItem: CodeText {
            text: option.text
            color: Theme.ink
            code: control.code
            fontSize: control.fontSize
            verticalAlignment: Text.AlignVCenter
        }
    }

    // A pop-up stands outside the canvas, so it is placed in pixels and scales its own content.
    popup: T.Popup {
        id: popup

        readonly property real unit: control.place.width > 0 ? control.place.width / control.width : 1
        readonly property real roomBelow: control.Window.height - control.place.bottom
        readonly property bool opensUp: roomBelow < list.contentHeight * unit + 16 && control.place.top > roomBelow

        parent: T.Overlay.overlay
        x: control.place.x
        y: opensUp ? control.place.top - height - 2 : control.place.bottom + 2
        width: control.place.width
        height: Math.min((list.contentHeight + 2 * Theme.tinyGap) * unit, (opensUp ? control.place.top : roomBelow) - 8)
        modal: true
        dim: false
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside

        onAboutToShow: control.place = control.mapToItem(null, Qt.rect(0, 0, control.width, control.height))
        // A tap does not focus the box, yet the keys of an open list (Escape, the arrows, Enter) go to the box.
        onOpened: control.forceActiveFocus()

        contentItem: Item {
            Rectangle {
                width: popup.width / popup.unit
                height: popup.height / popup.unit
                scale: popup.unit
                transformOrigin: Item.TopLeft
                radius: Theme.controlRadius
                color: "white"
                border.width: 3
                border.color: Theme.orange

                ListView {
                    id: list

                    anchors.fill: parent
                    anchors.margins: Theme.tinyGap
                    clip: true
                    cacheBuffer: 4000
                    boundsBehavior: Flickable.StopAtBounds
                    model: popup.visible ? control.delegateModel : null
                    currentIndex: control.highlightedIndex
                    highlightMoveDuration: 0
                }
            }
        }
    }
}
