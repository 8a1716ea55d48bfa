import QtQuick
import QtQuick.Layouts

// Stands in a column for a container that `PanelSizing` lays out. The container's padding hangs over the frame's
// edges, so that its children line up with the rest of the column.
Item {
    id: frame

    default property alias content: overhang.data
    // The one whose height is set, and the one that holds the children.
    required property Item sized
    property Item container: sized
    readonly property int padding: 50

    Layout.fillWidth: true
    // The column lays out only what is visible, so this is the width that a newly shown frame has until it does:
    // the container is measured a frame after it was shown, which may come before that.
    width: parent ? parent.width : 0
    // Children can outgrow the height that was worked out for them, as when the window gets narrower.
    implicitHeight: Math.max(0, sized.height - 2 * padding,
                             container.childrenRect.y + container.childrenRect.height - padding)

    Item {
        id: overhang

        anchors.fill: parent
        anchors.margins: -frame.padding
    }
}
