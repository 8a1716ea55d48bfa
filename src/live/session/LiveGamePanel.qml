pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Live
import Tavimo.Theme

// The countdown, the question and its answer buttons.
Item {
    id: panel

    property alias round: round
    // Beside the ranking the question makes do with less room.
    property bool compact: false

    QuestionRound {
        id: round

        questionText: questionText
        questionView: questionView
        buttons: buttons
        countdown: countdown
    }
    AnswerButtons {
        id: buttons

        multipleChoicePanel: multipleChoicePanel
        trueOrFalsePanel: trueOrFalsePanel
        trueButton: trueButton
        falseButton: falseButton
        choiceButtonTemplate: Component {
            AnswerButton { objectName: "choiceButton" }
        }
    }
    QuestionCountdown {
        id: countdown

        timerText: timerText
        timerBar: timerBar
    }

    RowLayout {
        id: timerRow

        readonly property color tint: timerBar.value > 0.25 ? Theme.teal : Theme.coral

        anchors.horizontalCenter: parent.horizontalCenter
        width: questionView.column.width
        height: 48
        spacing: Theme.smallGap
        visible: timerText.text !== ""

        Icon {
            glyph: "timer"
            size: 40
            color: timerRow.tint
        }
        AppProgressBar {
            id: timerBar

            Layout.fillWidth: true
            color: timerRow.tint
            Accessible.name: "Time left"
        }
        Heading {
            id: timerText

            Layout.minimumWidth: 72
            horizontalAlignment: Text.AlignRight
            wrapMode: Text.NoWrap
        }
    }

    ScrollArea {
        id: questionView

        readonly property int room: height - 2 * padding
        readonly property int buttonsHeight: multipleChoicePanel.visible
            ? Math.max(multipleChoicePanel.implicitHeight, panel.compact ? 0 : 0.5 * room)
            : Math.max(trueOrFalsePanel.implicitHeight, panel.compact ? 0 : 0.35 * room)

        anchors.fill: parent
        anchors.topMargin: timerRow.height
        boundsBehavior: Flickable.StopAtBounds

        // The card takes whatever room is left, so that the buttons stand under the thumb.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(questionText.implicitHeight + 2 * Theme.gap,
                                             questionView.room - questionView.buttonsHeight - questionView.spacing)
            visible: questionText.text !== ""
            radius: Theme.cardRadius
            color: Theme.cream

            CodeText {
                id: questionText

                anchors.centerIn: parent
                width: Math.min(Math.ceil(implicitWidth), parent.width - 2 * Theme.wideGap)
                code: false
                color: Theme.ink
                fontSize: panel.compact || text.includes("\n") ? Theme.bodySize : Theme.headingSize
                font.bold: !code
            }
        }

        GridLayout {
            id: multipleChoicePanel

            property int longestChoice

            Layout.preferredHeight: questionView.buttonsHeight
            visible: false
            columns: longestChoice <= 13 ? 2 : 1
            rowSpacing: Theme.gap
            columnSpacing: Theme.gap
        }

        RowLayout {
            id: trueOrFalsePanel

            Layout.preferredHeight: questionView.buttonsHeight
            visible: false
            spacing: Theme.gap

            AnswerButton { id: trueButton }
            AnswerButton { id: falseButton }
        }
    }

    // Between the start of the game and its first question, or when the app comes in while none is open.
    WaitingNote {
        anchors.centerIn: parent
        width: Math.min(520, parent.width)
        visible: questionText.text === "" && !multipleChoicePanel.visible && !trueOrFalsePanel.visible

        AppText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: "Waiting for the next question..."
        }
    }
}
