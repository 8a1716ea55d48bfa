pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Theme

ColumnLayout {
    id: view

    required property ClassContext context
    required property TestOverview testOverview
    required property LessonOverview lessonOverview
    readonly property alias page: page

    spacing: Theme.gap

    ChapterPage {
        id: page

        context: view.context
        testOverview: view.testOverview
        lessonOverview: view.lessonOverview
        topicTitle: topicTitle
        topicDesc: topicDesc
        chapterProgressSlider: chapterProgressSlider
        topicProgress: topicProgress
        lessonContent: lessonContent
        pretestTemplate: StepCard {
            objectName: "pretestCard"
            width: lessonContent.width
            titleName: "pretest-title"
            glyph: "flag"
            accent: Theme.sky
            openHint: "Show what you know already"
        }
        lessonTemplate: StepCard {
            objectName: "lessonCard"
            width: lessonContent.width
            titleName: "lesson-title"
            glyph: "menu_book"
            accent: Theme.amber
            openHint: "Slides and levels"
            lockedHint: "Take the pre-test to unlock"
        }
        posttestTemplate: StepCard {
            objectName: "posttestCard"
            width: lessonContent.width
            titleName: "posttest-title"
            glyph: "emoji_events"
            accent: Theme.violet
            openHint: "Show what you have learned"
            lockedHint: "Win a level in every lesson to unlock"
        }
    }

    Card {
        Layout.fillWidth: true
        visible: topicTitle.text !== "" || topicDesc.text !== ""
        color: Theme.amber
        spacing: Theme.smallGap

        Heading {
            id: topicTitle

            Layout.fillWidth: true
            color: Theme.ink
            fontSize: Theme.titleSize
        }
        AppText {
            id: topicDesc

            Layout.fillWidth: true
            color: Theme.ink
        }
        AppProgressBar {
            id: chapterProgressSlider

            Layout.fillWidth: true
            Layout.topMargin: Theme.tinyGap
            color: Theme.ink
            trackColor: Theme.cream
        }
        AppText {
            id: topicProgress

            Layout.fillWidth: true
            color: Theme.ink
            fontSize: Theme.captionSize
            font.bold: true
        }
    }

    Column {
        id: lessonContent

        Layout.fillWidth: true
        Layout.preferredWidth: 0
        spacing: Theme.smallGap
    }
}
