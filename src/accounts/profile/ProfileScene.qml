import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    component CardLine: AppText {
        Layout.fillWidth: true
        color: Theme.slate
        horizontalAlignment: Text.AlignHCenter
    }

    ProfileManager {
        id: manager

        playerNameText: playerNameText
        playerStudnumText: playerStudnumText
        playerClassText: playerClassText
        profilePanel: profilePanel
        viewTestHistoryPanel: viewTestHistoryPanel
        picture: profileImage.picture
        history: viewTestHistoryPanel.list
        pullToRefresh: pullToRefresh
    }

    PullToRefresh {
        id: pullToRefresh

        scrollRect: scrollRect
        content: scrollRect.column
        refreshIndicator: refreshIndicator
    }

    Item {
        id: profilePanel

        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: navigationBar.top }

        TopBar {
            id: topBar

            width: parent.width
            title: "Profile"
            onBack: manager.BackToHome()
        }

        ScrollArea {
            id: scrollRect

            anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }

            Card {
                Layout.fillWidth: true
                Layout.bottomMargin: Theme.smallGap
                padding: Theme.sectionGap
                spacing: Theme.smallGap

                StudentAvatar {
                    id: profileImage

                    Layout.alignment: Qt.AlignHCenter
                    Layout.bottomMargin: Theme.smallGap
                    size: 320
                }
                Heading {
                    id: playerNameText

                    Layout.fillWidth: true
                    color: Theme.ink
                    fontSize: Theme.titleSize
                    horizontalAlignment: Text.AlignHCenter
                }
                CardLine { id: playerStudnumText }
                CardLine { id: playerClassText }
            }
            MenuRow {
                id: testHistoryButton

                text: "Test history"
                glyph: "assignment"
                badgeColor: Theme.teal
                onClicked: manager.OnShowTestHistory()
            }
            MenuRow {
                id: profileSettingsButton

                text: "Profile settings"
                glyph: "settings"
                badgeColor: Theme.violet
                onClicked: manager.LoadProfileSettingsScene()
            }
        }

        RefreshIndicator {
            id: refreshIndicator

            over: scrollRect
        }
    }

    TestHistoryPanel {
        id: viewTestHistoryPanel

        anchors.fill: profilePanel
        onBack: manager.ShowCard()
    }

    NavigationBar {
        id: navigationBar

        manager: manager
        current: "Profile"
        onCurrentTapped: manager.ShowCard()
    }
}
