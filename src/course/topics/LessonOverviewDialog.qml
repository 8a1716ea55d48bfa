import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Theme

Modal {
    id: dialog

    required property ClassContext context
    required property TopicsPanels panels
    required property LevelList levelList
    readonly property alias overview: overview
    readonly property alias chapterTitle: overviewChapterTitle
    readonly property alias lessonTitle: overviewLessonTitle
    readonly property alias description: overviewLessonDesc

    spacing: Theme.smallGap

    LessonOverview {
        id: overview

        context: dialog.context
        panels: dialog.panels
        levelList: dialog.levelList
        startLessonButton: startLessonButton
        skipButton: skipButton
    }

    DialogPicture { source: Theme.picture("mascot") }
    DialogText {
        id: overviewChapterTitle

        color: Theme.rust
        font.bold: true
    }
    DialogTitle { id: overviewLessonTitle }
    DialogText { id: overviewLessonDesc }
    AppButton {
        id: startLessonButton

        Layout.fillWidth: true
        Layout.topMargin: Theme.smallGap
        text: "Start"
        glyph: "slideshow"
    }
    AppButton {
        id: skipButton

        Layout.fillWidth: true
        text: "Skip to the levels"
        glyph: "sports_esports"
        color: Theme.sand
    }
    LinkButton {
        id: closeLessonButton

        Layout.fillWidth: true
        text: "Back"
        textColor: Theme.rust
        onClicked: dialog.panels.BackToLessonPanel()
    }
}
