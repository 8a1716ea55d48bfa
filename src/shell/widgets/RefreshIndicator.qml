import QtQuick
import Tavimo.Theme

// The badge that `PullToRefresh` shows and turns. Declare it after the scroll view, which it floats over.
Rectangle {
    required property Item over

    x: over.x + (over.width - width) / 2
    y: over.y + Theme.smallGap
    width: 80
    height: 80
    radius: 40
    color: Theme.amber
    border.width: 4
    border.color: Theme.ink

    Icon {
        anchors.centerIn: parent
        glyph: "refresh"
        color: Theme.ink
    }
}
