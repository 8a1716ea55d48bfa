import QtQuick
import Tavimo.Theme
import Tavimo.Words

// A blank of a sentence. It has no child items of its own: a child is a word that fills it.
Rectangle {
    objectName: "blank"
    implicitHeight: 72
    radius: 18
    color: Theme.raised
    border.width: 3
    border.color: Theme.amber

    Accessible.role: Accessible.Cell
    Accessible.name: "Blank"

    DropSlot {}
}
