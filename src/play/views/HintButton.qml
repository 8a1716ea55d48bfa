import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

// Shows what a hint costs. It has a sound of its own.
Pressable {
    id: button

    required property int cost

    implicitHeight: Theme.touchSize + Theme.tinyGap
    horizontalPadding: Theme.gap
    text: `Hint for ${cost} coins`
    color: Theme.raised
    opacity: enabled ? 1 : 0.5
    clickSound: false

    contentItem: RowLayout {
        spacing: Theme.tinyGap

        Icon {
            glyph: "lightbulb_outline"
            size: 42
            color: Theme.amber
        }
        Heading {
            Layout.rightMargin: Theme.tinyGap
            text: "Hint"
            fontSize: Theme.bodySize + 2
            Accessible.ignored: true
        }
        RawImage {
            implicitWidth: 34
            implicitHeight: 34
            source: Theme.picture("coin")
        }
        Heading {
            text: button.cost
            color: Theme.amber
            fontSize: Theme.bodySize
            Accessible.ignored: true
        }
    }
}
