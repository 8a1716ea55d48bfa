pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Engine
import Tavimo.Theme

ScrollArea {
    id: view

    required property ClassContext context
    required property TopicsPanels panels
    required property Item startLevelButton
    readonly property alias list: list
    readonly property alias title: levelsLessonTitle

    boundsBehavior: Flickable.StopAtBounds
    spacing: Theme.wideGap

    LevelList {
        id: list

        context: view.context
        panels: view.panels
        levelsContentParent: levelsContentParent
        startLevelButton: view.startLevelButton
        levelButtonTemplate: Pressable {
            id: level

            objectName: "levelButton"
            width: (levelsContentParent.width + Theme.gap) / levelsContentParent.columns - Theme.gap
            height: width
            text: "Level " + number.text
            color: enabled ? Theme.amber : Theme.raised
            radius: Theme.cardRadius

            contentItem: Item {
                Column {
                    anchors.centerIn: parent

                    Heading {
                        id: number

                        anchors.horizontalCenter: parent.horizontalCenter
                        color: level.enabled ? Theme.ink : Theme.mist
                        fontSize: Theme.displaySize
                    }
                    Icon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        glyph: level.enabled ? "play_arrow" : "lock"
                        color: number.color
                    }
                }
            }
        }
    }

    RowLayout {
        spacing: Theme.gap

        RawImage {
            implicitWidth: 180
            implicitHeight: 180
            source: Theme.picture("mascot")
        }
        ColumnLayout {
            spacing: Theme.tinyGap

            Heading {
                id: levelsLessonTitle

                Layout.fillWidth: true
                fontSize: Theme.titleSize
            }
            AppText {
                Layout.fillWidth: true
                text: "Each level that you win unlocks the next."
                color: Theme.mist
            }
        }
    }

    Grid {
        id: levelsContentParent

        Layout.fillWidth: true
        Layout.preferredWidth: 0
        columns: width > 800 ? 4 : 3
        spacing: Theme.gap
    }
}
