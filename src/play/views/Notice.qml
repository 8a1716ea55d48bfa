import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

// Tavi and a sentence in the middle of the screen, where there is no question. Hidden at first.
ColumnLayout {
    id: notice

    required property string picture
    required property string text
    // A slow fade begins unseen, so that a notice which goes again at once does not flicker.
    property alias fadeTime: fade.duration

    anchors.centerIn: parent
    width: 520
    spacing: Theme.gap
    visible: false

    DialogPicture { source: Theme.picture(notice.picture) }
    DialogText {
        text: notice.text
        color: Theme.mist
    }

    NumberAnimation on opacity {
        id: fade

        running: notice.visible
        from: 0
        to: 1
        duration: Theme.gentle
        easing.type: Easing.InExpo
    }
}
