pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    GameManager {
        id: manager

        context: classContext
        picture: profileImage.picture
        chapterList: chapters.list
        pullToRefresh: pull
    }
    ClassContext {
        id: classContext

        playerNameText: playerNameText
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
        titleLabel.visible: false
        onBack: manager.BackToHome()

        ColumnLayout {
            spacing: 0

            AppText {
                text: "Ready to learn?"
                color: Theme.amber
                fontSize: Theme.captionSize
            }
            Heading {
                id: playerNameText

                Layout.fillWidth: true
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
        StudentAvatar {
            id: profileImage

            size: 102.83
        }
    }

    ScrollArea {
        id: scrollRect

        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: navigationBar.top }

        LiveQuizBanner {
            id: liveQuizButton

            Layout.fillWidth: true
            onClicked: manager.LoadRealtimeScan()
        }
        Heading {
            Layout.topMargin: Theme.tinyGap
            text: "Your chapters"
        }
        ChapterListView {
            id: chapters

            Layout.fillWidth: true
            context: classContext
            columns: width > 800 ? 2 : 1
            topicTemplate: ChapterTile {
                objectName: "chapterCard"
                implicitWidth: chapters.cardWidth
                titleLines: chapters.columns
            }
        }
    }
    RefreshIndicator {
        id: refreshIndicator

        over: scrollRect
    }

    NavigationBar {
        id: navigationBar

        manager: manager
        current: "Home"
    }
}
