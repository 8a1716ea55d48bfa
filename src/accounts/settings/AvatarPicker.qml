pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Shell
import Tavimo.Theme

Modal {
    id: picker

    required property PictureChooser chooser
    required property var pictures
    // The picture that the screen shows.
    required property url current

    ModalHeader {
        title: "Pick an avatar"
        onClose: picker.chooser.CloseProfilePanel()
    }
    Grid {
        Layout.alignment: Qt.AlignHCenter
        columns: 4
        spacing: Theme.tinyGap

        Repeater {
            model: picker.pictures

            Pressable {
                id: option

                required property int index
                required property url modelData

                objectName: "avatarOption" + (index + 1)
                text: "Avatar " + (index + 1)
                padding: Theme.tinyGap
                radius: width / 2
                color: picker.current === modelData ? Theme.rust : Theme.cream
                onClicked: picker.chooser.OnProfileSelected(index)

                contentItem: Avatar {
                    size: 122
                    source: option.modelData
                    ringColor: Theme.cream
                    Accessible.ignored: true
                }
            }
        }
    }
}
