import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

Modal {
    id: dialog

    required property string lessonTitle
    readonly property alias title: levelOverviewTitle
    readonly property alias startButton: startLevelButton

    signal dismissed

    spacing: Theme.smallGap

    DialogPicture { source: Theme.picture("mascot-happy") }
    DialogTitle { id: levelOverviewTitle }
    DialogText { text: dialog.lessonTitle }
    AppButton {
        id: startLevelButton

        Layout.fillWidth: true
        Layout.topMargin: Theme.smallGap
        text: "Start"
        glyph: "play_arrow"
    }
    LinkButton {
        id: closeLevelButton

        Layout.fillWidth: true
        text: "Back"
        textColor: Theme.rust
        onClicked: dialog.dismissed()
    }
}
