import QtQuick
import QtQuick.Layouts

// A rounded surface that stacks its children and is as high as they need.
Rectangle {
    id: card

    default property alias content: column.data
    property int padding: Theme.wideGap
    property alias spacing: column.spacing

    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: Theme.cardRadius
    color: Theme.cream

    ColumnLayout {
        id: column

        x: card.padding
        y: card.padding
        width: card.width - 2 * card.padding
        spacing: Theme.gap
    }
}
