import QtQuick
import QtQuick.Layouts
import Tavimo.Accounts
import Tavimo.Engine
import Tavimo.Theme

Item {
    id: panel

    readonly property alias list: list

    signal back

    TestHistoryList {
        id: list

        contentParent: contentParent
        emptyNote: emptyNote

        containerTemplate: ColumnLayout {
            objectName: "chapterGroup"
            spacing: Theme.smallGap
        }
        titleTemplate: Heading {
            objectName: "chapterTitle"
            Layout.fillWidth: true
            color: Theme.amber
        }
        testTemplate: Pressable {
            objectName: "testRow"
            Layout.fillWidth: true
            padding: Theme.gap
            text: title.text + ", " + score.text + ", " + date.text
            clickSound: false

            contentItem: RowLayout {
                spacing: Theme.gap

                ColumnLayout {
                    spacing: Theme.tinyGap

                    Heading {
                        id: title

                        objectName: "TestTitle"
                        Layout.fillWidth: true
                        color: Theme.ink
                        fontSize: Theme.bodySize
                    }
                    AppText {
                        id: date

                        objectName: "Date"
                        Layout.fillWidth: true
                        color: Theme.slate
                        fontSize: Theme.captionSize
                    }
                }
                Heading {
                    id: score

                    objectName: "Score"
                    Layout.maximumWidth: 280
                    padding: Theme.smallGap
                    color: Theme.ink
                    fontSize: Theme.bodySize

                    Rectangle {
                        anchors.fill: parent
                        z: -1
                        radius: Theme.controlRadius
                        color: Theme.amber
                    }
                }
            }
        }
    }

    TopBar {
        id: historyBar

        width: parent.width
        title: "Test history"
        onBack: panel.back()
    }

    ScrollArea {
        anchors { top: historyBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        centred: emptyNote.visible

        ColumnLayout {
            id: contentParent

            spacing: Theme.sectionGap
        }
        ColumnLayout {
            id: emptyNote

            spacing: Theme.gap

            RawImage {
                Layout.fillWidth: true
                Layout.preferredHeight: 320
                source: Theme.picture("mascot-thinking")
            }
            Heading {
                Layout.fillWidth: true
                text: "No results yet"
                color: Theme.amber
                horizontalAlignment: Text.AlignHCenter
            }
            AppText {
                Layout.fillWidth: true
                text: "Your test results appear here once your teacher has released them."
                color: Theme.mist
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
