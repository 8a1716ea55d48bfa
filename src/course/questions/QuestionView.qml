pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Questions
import Tavimo.Theme
import Tavimo.Words

// A question of any kind under its instruction. It scrolls above the submit button, which always stays in view.
Item {
    id: view

    property alias isTest: board.isTest
    readonly property alias board: board
    readonly property alias instructionsTxt: instructionsTxt
    readonly property alias multipleQuestionTxt: multipleQuestionTxt
    readonly property alias dragDropPanel: dragDropPanel
    readonly property bool showsPanel: multiplePanel.visible || matchingPanel.visible || dragDropPanel.visible
    // Stands beside the submit button, at its left.
    property alias footerContent: footerStart.data

    component ButtonParent: Item {
        Layout.fillWidth: true
        implicitHeight: Theme.touchSize + Theme.tinyGap
    }

    QuestionBoard {
        id: board

        questionScroll: questionScroll
        multiplePanel: multiplePanel
        multipleQuestionTxt: multipleQuestionTxt
        optionsParent: optionsParent
        multipleChoiceButtonParent: multipleChoiceButtonParent
        matchingPanel: matchingPanel
        matchingParentPanel: matchingParentPanel
        matchingContainer: matchingContainer
        matchingButtonParent: matchingButtonParent
        dragDropPanel: dragDropPanel
        dragDropQuestion: dragDropQuestion
        dragDropContainer: dragDropContainer
        dragDropChoicesParent: dragDropChoicesParent
        dragDropButtonParent: dragDropButtonParent

        optionTemplate: OptionButton { isCode: view.board.answersInCode }
        matchingRowTemplate: MatchingRow {
            itemIsCode: view.board.asksInCode
            answersAreCode: view.board.answersInCode
        }
        dropSlotTemplate: WordBlank {}
        textTemplate: SentenceText {}
        draggableWordTemplate: WordChip {}
        submitButtonTemplate: AppButton {
            objectName: "submitButton"
            anchors.fill: parent
        }
    }

    ScrollArea {
        id: questionScroll

        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: footer.top }
        boundsBehavior: Flickable.StopAtBounds

        Heading {
            id: instructionsTxt

            Layout.fillWidth: true
            Layout.topMargin: -Theme.smallGap
            color: Theme.amber
            fontSize: Theme.bodySize + 2
        }

        ColumnLayout {
            id: multiplePanel

            visible: false
            spacing: Theme.sectionGap

            Card {
                Layout.fillWidth: true
                visible: multipleQuestionTxt.text !== ""
                color: board.asksInCode ? Theme.night : Theme.raised
                border.width: 2
                border.color: Theme.outline

                CodeText {
                    id: multipleQuestionTxt

                    Layout.fillWidth: true
                    code: board.asksInCode
                    fontSize: board.asksInCode ? Theme.codeSize : Theme.headingSize
                    lineHeight: 1.15
                }
            }
            StackFrame {
                sized: optionsParent

                Item { id: optionsParent; width: parent.width }
            }
        }

        StackFrame {
            id: matchingPanel

            Layout.topMargin: Theme.tinyGap
            visible: false
            sized: matchingParentPanel
            container: matchingContainer

            Item {
                id: matchingParentPanel

                width: parent.width
                height: matchingContainer.height

                Item { id: matchingContainer; width: parent.width }
            }
        }

        ColumnLayout {
            id: dragDropPanel

            visible: false
            spacing: Theme.gap

            CodeText {
                id: dragDropQuestion

                Layout.fillWidth: true
                color: Theme.mist
                fontSize: Theme.captionSize
            }

            // The sentence stays in view while the bank scrolls away beneath it, unless it would leave no room.
            Item {
                id: sentencePlace

                readonly property real scrolledPast: questionScroll.contentY - questionScroll.column.y - dragDropPanel.y - y
                readonly property bool sticks: height < 0.6 * questionScroll.height

                Layout.fillWidth: true
                implicitHeight: sentenceCard.height
                visible: dragDropQuestion.text !== ""
                z: 1

                Rectangle {
                    id: sentenceCard

                    y: sentencePlace.sticks ? Math.max(0, sentencePlace.scrolledPast) : 0
                    width: parent.width
                    // By its rows as they stand, since they wrap anew whenever a blank grows.
                    height: dragDropContainer.childrenRect.height + 2 * Theme.smallGap
                    radius: Theme.controlRadius
                    color: Theme.night
                    border.width: 2
                    border.color: Theme.outline

                    // Keeps the finger off the chips that lie beneath.
                    MouseArea { anchors.fill: parent }
                    SentenceRows {
                        id: dragDropContainer

                        x: Theme.gap
                        y: Theme.smallGap
                        width: Math.max(0, parent.width - 2 * Theme.gap)
                    }
                }
            }
            AppText {
                Layout.fillWidth: true
                visible: sentencePlace.visible
                text: "Drag a word into each blank"
                color: Theme.mist
                fontSize: Theme.captionSize
                horizontalAlignment: Text.AlignHCenter
            }
            StackFrame {
                sized: dragDropChoicesParent

                Item { id: dragDropChoicesParent; width: parent.width }
            }
        }
    }

    Rectangle {
        id: footer

        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: Theme.touchSize + Theme.tinyGap + 2 * Theme.smallGap
        color: Theme.night

        RowLayout {
            anchors.centerIn: parent
            width: questionScroll.column.width
            spacing: Theme.smallGap

            RowLayout {
                id: footerStart

                Layout.fillWidth: false
                visible: children.length > 0
            }
            ButtonParent { id: multipleChoiceButtonParent; visible: multiplePanel.visible }
            ButtonParent { id: matchingButtonParent; visible: matchingPanel.visible }
            ButtonParent { id: dragDropButtonParent; visible: dragDropPanel.visible }
        }
    }
}
