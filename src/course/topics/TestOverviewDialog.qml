import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Theme

Modal {
    id: dialog

    required property TopicsPanels panels
    readonly property alias overview: overview
    readonly property alias title: testTitle

    spacing: Theme.smallGap

    TestOverview {
        id: overview

        panels: dialog.panels
        numberOfItemsText: numberOfItemsText
        startTestButton: startTestButton
    }

    DialogPicture { source: Theme.picture("mascot-thinking") }
    DialogTitle { id: testTitle; visible: text !== "" }
    DialogText {
        id: numberOfItemsText

        objectName: "NumberOfItemsText"
    }
    AppButton {
        id: startTestButton

        Layout.fillWidth: true
        Layout.topMargin: Theme.smallGap
        text: "Start"
        glyph: "play_arrow"
    }
    LinkButton {
        id: closeTestButton

        Layout.fillWidth: true
        text: "Back"
        textColor: Theme.rust
        onClicked: overview.CloseTestOverview()
    }
}
