import QtQuick
import Tavimo.Theme

// An item with its list of answers: side by side, or one above the other when the item is long.
Rectangle {
    id: row

    property bool itemIsCode: false
    property bool answersAreCode: false
    readonly property real inner: width - 2 * Theme.smallGap
    readonly property real itemRoom: 0.33 * inner
    readonly property bool stacked: item.implicitWidth > itemRoom

    objectName: "matchingRow"
    implicitHeight: list.y + list.height + Theme.smallGap
    radius: Theme.cardRadius
    color: Theme.raised

    CodeText {
        id: item

        objectName: "matching-choices"
        x: Theme.smallGap
        y: row.stacked ? Theme.gap : (row.height - height) / 2
        // Beside the list it keeps to its own part of the row, in whichever direction its text reads.
        width: row.stacked ? row.inner : row.itemRoom
        leftPadding: Theme.smallGap
        rightPadding: Theme.smallGap
        code: row.itemIsCode
        font.bold: true
        fontSize: row.itemIsCode ? Theme.codeSize : Theme.bodySize + 2
    }
    AppDropdown {
        id: list

        objectName: "matching-dropdown"
        x: row.width - width - Theme.smallGap
        y: Theme.smallGap + (row.stacked ? item.height + Theme.gap : 0)
        width: row.inner - (row.stacked ? 0 : row.itemRoom)
        label: "Answer for " + item.text
        color: currentIndex > 0 ? Theme.sand : "white"
        code: row.answersAreCode
        fontSize: row.answersAreCode ? Theme.codeSize : Theme.bodySize
    }
}
