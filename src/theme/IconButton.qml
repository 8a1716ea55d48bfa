import QtQuick

// A round button that shows a glyph. Its `text` is not drawn: it names the button for screen readers.
Pressable {
    id: control

    property string glyph
    property color iconColor: Theme.isLight(color) ? Theme.ink : Theme.cream

    color: Theme.raised
    radius: height / 2
    opacity: enabled ? 1 : 0.5

    contentItem: Icon {
        glyph: control.glyph
        color: control.iconColor
    }
}
