import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

Modal {
    id: panel

    signal close

    component Credit: ColumnLayout {
        property alias title: titleLabel.text
        property alias text: textLabel.text

        spacing: Theme.tinyGap

        Heading {
            id: titleLabel

            Layout.fillWidth: true
            color: Theme.rust
            fontSize: Theme.bodySize
        }
        AppText {
            id: textLabel

            Layout.fillWidth: true
            color: Theme.ink
        }
    }

    ModalHeader {
        title: "Credits"
        onClose: panel.close()
    }
    RawImage {
        Layout.fillWidth: true
        Layout.preferredHeight: 200
        source: Theme.picture("mascot")
    }
    Credit {
        title: "Pictures and sounds"
        text: "Tavi, the avatars, the illustrations, the music and the effects were made for Tavimo."
    }
    Credit {
        title: "Your course"
        text: "The lessons, tests and quizzes come from your teacher."
    }
    Credit {
        title: "Open-source software"
        text: "Qt, SQLite, ZXing-C++ and libsodium"
    }
    Credit {
        title: "Type and icons"
        text: "Lato, Quicksand, Hack, Material Icons and Noto Color Emoji"
    }
}
