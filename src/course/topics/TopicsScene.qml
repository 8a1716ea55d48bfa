pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    TopicsManager {
        id: manager

        context: classContext
        panels: topicsPanels
        chapterList: coloredPanel.list
        chapterPage: viewLessonPanel.page
        levelList: viewLevelsPanel.list
        pullToRefresh: pull
        scrollRect: scrollRect
    }
    ClassContext {
        id: classContext

        playerNameText: playerNameText
    }
    TopicsPanels {
        id: topicsPanels

        coloredPanel: coloredPanel
        viewLessonPanel: viewLessonPanel
        actualLessonPanel: actualLessonPanel
        viewLevelsPanel: viewLevelsPanel
        levelOverview: levelOverview
        testOverviewPanel: testOverviewPanel
        questionTypespanel: questionTypespanel
        dragDropPanel: questionTypespanel.dragDropPanel
        resultPanel: resultPanel
        testNotAvailable: testNotAvailable
        overviewChapterTitle: actualLessonPanel.chapterTitle
        overviewLessonTitle: actualLessonPanel.lessonTitle
        overviewLessonDesc: actualLessonPanel.description
        testTitle: testOverviewPanel.title
        levelsLessonTitle: viewLevelsPanel.title
        levelOverviewTitle: levelOverview.title
        notAvailableHead: testNotAvailable.head
        notAvailableSub: testNotAvailable.sub
    }
    PullToRefresh {
        id: pull

        scrollRect: scrollRect
        content: scrollRect.contentItem
        refreshIndicator: refreshIndicator
    }

    TopBar {
        id: topBar

        width: parent.width
        title: viewLevelsPanel.visible ? "Levels" : "Topics"
        // Each view's way back is the one that it was reached from.
        onBack: viewLevelsPanel.visible ? topicsPanels.BackToLessonPanel()
              : viewLessonPanel.visible ? manager.LoadTopicScene() : manager.BackToHome()

        AppText {
            id: playerNameText

            Layout.maximumWidth: 360
            color: Theme.mist
            fontSize: Theme.captionSize
            horizontalAlignment: Text.AlignRight
        }
    }

    ScrollArea {
        id: scrollRect

        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: navigationBar.top }
        visible: !viewLevelsPanel.visible

        ChapterListView {
            id: coloredPanel

            Layout.fillWidth: true
            visible: false
            context: classContext
            topicTemplate: ChapterRow {
                objectName: "chapterCard"
                implicitWidth: coloredPanel.cardWidth
            }
        }
        ChapterPageView {
            id: viewLessonPanel

            Layout.fillWidth: true
            visible: false
            context: classContext
            testOverview: testOverviewPanel.overview
            lessonOverview: actualLessonPanel.overview
        }
    }
    RefreshIndicator {
        id: refreshIndicator

        over: scrollRect
    }

    LevelListView {
        id: viewLevelsPanel

        anchors.fill: scrollRect
        visible: false
        context: classContext
        panels: topicsPanels
        startLevelButton: levelOverview.startButton
    }

    NavigationBar {
        id: navigationBar

        manager: manager
        current: "Topics"
        onCurrentTapped: manager.LoadTopicScene()
    }

    LessonOverviewDialog {
        id: actualLessonPanel

        context: classContext
        panels: topicsPanels
        levelList: viewLevelsPanel.list
    }
    LevelOverviewDialog {
        id: levelOverview

        lessonTitle: viewLevelsPanel.title.text
        onDismissed: topicsPanels.CloseLevelOverview()
    }
    TestOverviewDialog {
        id: testOverviewPanel

        panels: topicsPanels
    }
    TestPanel {
        id: questionTypespanel

        context: classContext
        panels: topicsPanels
        chapterPage: viewLessonPanel.page
        overview: testOverviewPanel.overview
        result: resultPanel
    }
    TestResultDialog {
        id: resultPanel

        onDismissed: questionTypespanel.engine.closeResultPanel()
    }
    NotAvailableDialog {
        id: testNotAvailable

        onDismissed: topicsPanels.CloseNotAvailable()
    }
}
