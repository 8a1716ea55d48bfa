import QtQuick
import Tavimo.Shell
import Tavimo.Theme

// The bar at the bottom of the five main screens. The way back to the menu is each screen's top bar.
Rectangle {
    id: bar

    required property NavigatingScreen manager
    // The name of the screen's own tab: "Home", "Topics", "Practice", "Ranks" or "Profile".
    required property string current

    // A tap on the screen's own tab, which loads nothing by itself.
    signal currentTapped

    component Tab: Pressable {
        id: tab

        required property string glyph
        property bool isCurrent

        width: parent.width / 5
        height: parent.height
        color: "transparent"
        clickSound: false

        contentItem: Item {
            Rectangle {
                anchors.centerIn: icon
                width: 96
                height: 56
                radius: 28
                color: Theme.amber
                visible: tab.isCurrent
            }
            Icon {
                id: icon

                anchors.horizontalCenter: parent.horizontalCenter
                y: 20
                glyph: tab.glyph
                size: 44
                color: tab.isCurrent ? Theme.ink : Theme.mist
            }
            Heading {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 76
                text: tab.text
                fontSize: Theme.captionSize
                color: tab.isCurrent ? Theme.amber : Theme.mist
                Accessible.ignored: true
            }
        }
    }

    anchors.left: parent.left
    anchors.right: parent.right
    anchors.bottom: parent.bottom
    height: 122
    color: Theme.raised

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(bar.width, Theme.columnWidth)
        height: bar.height

        Tab {
            id: homeTab

            text: "Home"
            glyph: "home"
            isCurrent: bar.current === text
            onClicked: isCurrent ? bar.currentTapped() : bar.manager.LoadGameScene()
        }
        Tab {
            id: topicsTab

            text: "Topics"
            glyph: "menu_book"
            isCurrent: bar.current === text
            onClicked: isCurrent ? bar.currentTapped() : bar.manager.LoadTopicsScene()
        }
        Tab {
            id: practiceTab

            text: "Practice"
            glyph: "fitness_center"
            isCurrent: bar.current === text
            onClicked: isCurrent ? bar.currentTapped() : bar.manager.LoadPracticeScene()
        }
        Tab {
            id: leaderboardsTab

            text: "Ranks"
            glyph: "emoji_events"
            isCurrent: bar.current === text
            onClicked: isCurrent ? bar.currentTapped() : bar.manager.LoadLeaderboardsScene()
        }
        Tab {
            id: profileTab

            text: "Profile"
            glyph: "person"
            isCurrent: bar.current === text
            onClicked: isCurrent ? bar.currentTapped() : bar.manager.LoadProfileScene()
        }
    }
}
