pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Play
import Tavimo.Questions
import Tavimo.Theme

Backdrop {
    PlayLevelManager {
        id: manager

        levels: levelLoop
        lives: levelLives
        hints: levelHints
        wallet: playerWallet
        panels: results.panels
        loadingNotice: loadingNotice
        unavailableNotice: unavailableNotice
    }
    LevelLoop {
        id: levelLoop

        board: questionTypesPanel.board
        questionTypesPanel: questionTypesPanel
        questionPanelTitle: questionPanelTitle
        instructionsTxt: questionTypesPanel.instructionsTxt
    }
    Lives {
        id: levelLives

        livesContainer: livesContainer
        heartTemplate: Heart {}
        onLost: livesLeft => livesLeft > 0 ? remark.say("Not quite. Try again!") : remark.hush()
    }
    Hints {
        id: levelHints

        board: questionTypesPanel.board
        wallet: playerWallet
        hintButton: hintButton
        instructionsTxt: questionTypesPanel.instructionsTxt
        onTooFewCoins: remark.say("Not enough coins. Win a level to earn some!")
    }
    Wallet {
        id: playerWallet

        coinsText: coinsText
    }

    TopBar {
        id: topBar

        width: parent.width
        title: levelLoop.levelNumber > 0 ? `Level ${levelLoop.levelNumber} of ${levelLoop.totalLevelsInLesson}` : ""
        onBack: manager.BackToLessons()

        Badge {
            visible: coinsText.text !== ""
            picture: "coin"
            color: Theme.raised

            Heading {
                id: coinsText

                color: Theme.amber
                Accessible.name: text + " coins"
            }
        }
    }

    RowLayout {
        id: statusRow

        anchors { top: topBar.bottom; horizontalCenter: parent.horizontalCenter }
        width: Math.min(Theme.columnWidth, parent.width - 2 * Theme.wideGap)
        height: 60
        spacing: Theme.smallGap

        AppText {
            id: questionPanelTitle

            Layout.fillWidth: true
            opacity: questionTypesPanel.visible ? 1 : 0
            color: Theme.mist
            fontSize: Theme.captionSize
        }
        Row {
            id: livesContainer

            spacing: Theme.tinyGap
        }
    }

    QuestionView {
        id: questionTypesPanel

        anchors { top: statusRow.bottom; bottom: parent.bottom; left: parent.left; right: parent.right }
        anchors.topMargin: Theme.tinyGap
        visible: false
        footerContent: HintButton {
            id: hintButton

            cost: levelHints.hintCost
            onClicked: levelHints.OnHintClicked()
        }
    }

    Notice {
        id: loadingNotice

        picture: "mascot"
        text: "Getting your level ready…"
        fadeTime: 700
    }
    Notice {
        id: unavailableNotice

        picture: "mascot-thinking"
        text: "This level is not available right now. Go back and try again later."
    }

    Remark {
        id: remark

        anchors { bottom: parent.bottom; bottomMargin: Theme.touchSize + Theme.sectionGap + Theme.smallGap }
    }

    ResultDialogs {
        id: results

        anchors.fill: parent
    }
}
