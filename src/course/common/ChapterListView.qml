import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Engine
import Tavimo.Theme

// The chapter cards: one column, or two where there is room.
ColumnLayout {
    id: view

    required property ClassContext context
    required property Component topicTemplate
    property int columns: 1
    readonly property alias list: list
    readonly property real cardWidth: (width - (columns - 1) * Theme.gap) / columns

    spacing: 0

    ChapterList {
        id: list

        context: view.context
        topicTemplate: view.topicTemplate
        topicsContent: topicsContent
        emptyNote: emptyNote
        topicTextures: Array.from({length: 8}, (_, index) => Theme.picture("chapter-" + (index + 1)))
    }

    Grid {
        id: topicsContent

        Layout.fillWidth: true
        Layout.preferredWidth: 0
        columns: view.columns
        spacing: Theme.gap
    }

    ColumnLayout {
        id: emptyNote

        visible: false
        spacing: Theme.smallGap

        RawImage {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Theme.sectionGap
            implicitWidth: 240
            implicitHeight: 240
            source: Theme.picture("mascot-thinking")
        }
        Heading {
            Layout.fillWidth: true
            text: "No chapters to show yet"
            horizontalAlignment: Text.AlignHCenter
        }
        AppText {
            Layout.fillWidth: true
            text: "Pull down to look again."
            color: Theme.mist
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
