import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T

// Stacks its children in a centred column of readable width, which scrolls when it is too high.
Flickable {
    id: area

    default property alias content: column.data
    property alias column: column
    property alias spacing: column.spacing
    property int padding: Theme.wideGap
    property int maximumWidth: Theme.columnWidth
    // Content that is shorter than the view stands in its middle.
    property bool centred: false

    contentWidth: width
    contentHeight: Math.max(height, column.implicitHeight + 2 * padding)
    clip: true
    flickableDirection: Flickable.VerticalFlick
    // Only a drag may go past the ends, or a flick to the top would count as a pull to refresh.
    boundsBehavior: Flickable.DragOverBounds

    T.ScrollIndicator.vertical: AppScrollIndicator {}

    ColumnLayout {
        id: column

        x: (area.width - width) / 2
        y: area.centred ? (area.contentHeight - implicitHeight) / 2 : area.padding
        width: Math.min(area.maximumWidth, area.width - 2 * area.padding)
        spacing: Theme.gap
    }
}
