import QtQuick
import Tavimo.Course
import Tavimo.Engine
import Tavimo.Questions
import Tavimo.Theme

// A running test. It covers the whole screen, so that only its back button leads away.
InputBarrier {
    id: panel

    required property ClassContext context
    required property TopicsPanels panels
    required property ChapterPage chapterPage
    required property TestOverview overview
    required property TestResultDialog result
    readonly property alias engine: engine
    readonly property Item dragDropPanel: question.dragDropPanel

    anchors.fill: parent
    visible: false

    TestEngine {
        id: engine

        context: panel.context
        panels: panel.panels
        chapterPage: panel.chapterPage
        overview: panel.overview
        board: question.board
        questionPanelTitle: header.titleLabel
        instructionsTxt: question.instructionsTxt
        questiontxt: question.multipleQuestionTxt
        currentItem: currentItem
        matchingCurrentItem: currentItem
        dragDropCurrentItem: currentItem
        progressSlider: progressSlider
        nextButton: nextButton
        nextButtonText: nextButton
        resultHead: panel.result.head
        resultSubHead: panel.result.subHead
        closeResultButton: panel.result.closeButton
    }

    Backdrop { anchors.fill: parent }
    TopBar {
        id: header

        width: parent.width
        titleLabel.objectName: "questionPanelTitle"
        backButton.objectName: "leaveTestButton"
        onBack: engine.BackTestOverview()

        Heading {
            id: currentItem

            color: Theme.amber
        }
    }
    AppProgressBar {
        id: progressSlider

        anchors { top: header.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(Theme.columnWidth, parent.width - 2 * Theme.wideGap)
    }
    QuestionView {
        id: question

        anchors { top: progressSlider.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        anchors.topMargin: Theme.smallGap
        isTest: true
    }
    AppText {
        anchors.centerIn: question
        visible: !question.showsPanel
        text: "Loading..."
        color: Theme.mist
    }
    AppButton {
        id: nextButton

        anchors { bottom: parent.bottom; bottomMargin: Theme.smallGap; horizontalCenter: parent.horizontalCenter }
        width: progressSlider.width
        visible: false
        color: Theme.sand
    }
}
