import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Live
import Tavimo.Theme

Backdrop {
    id: scene

    component Chip: Rectangle {
        default property alias content: chipRow.data

        implicitWidth: chipRow.implicitWidth + 2 * Theme.gap
        implicitHeight: 72
        radius: height / 2
        color: Theme.raised

        RowLayout {
            id: chipRow

            anchors.centerIn: parent
            spacing: Theme.tinyGap
        }
    }

    GameSessionManager {
        id: manager

        lobbyPanel: lobbyPanel
        gamePanel: gamePanel
        leaderboardPanel: leaderboardPanel
        finalResultsPanel: finalResultsPanel
        scoreText: scoreText
        questionCounterText: questionCounterText
        sessionTitleText: lobbyPanel.titleLabel
        sessionCodeText: lobbyPanel.codeLabel
        lobbyStatusText: lobbyPanel.statusLabel
        participantCountText: lobbyPanel.countLabel
        leaveSessionButton: leaveSessionButton
        loadingPanel: loadingPanel
        loadingText: loadingText
        round: gamePanel.round
        ranking: ranking
    }
    RankingModel { id: ranking }

    Item {
        id: stage

        // The ranking never covers the question: it stands beside it on a wide screen, and below it on a narrow one.
        readonly property bool isWide: scene.width > 1.2 * scene.height
        readonly property real boardWidth: isWide && leaderboardPanel.visible ? 0.42 * width : 0
        readonly property real boardHeight: isWide || !leaderboardPanel.visible ? 0
                                          : (finalResultsPanel.visible ? 0.5 : 0.38) * height

        anchors.fill: parent
        anchors.topMargin: topBar.height
        anchors.leftMargin: Math.max(0, (scene.width - (isWide ? 1700 : Theme.columnWidth + 2 * Theme.wideGap)) / 2)
        anchors.rightMargin: anchors.leftMargin

        Item {
            width: stage.width - stage.boardWidth
            height: stage.height - stage.boardHeight

            LiveLobbyPanel {
                id: lobbyPanel

                anchors.fill: parent
                visible: false
            }
            LiveGamePanel {
                id: gamePanel

                anchors.fill: parent
                visible: false
                compact: stage.boardHeight > 0
            }
            FinalResultsPanel {
                id: finalResultsPanel

                anchors.fill: parent
                visible: false
                ranking: ranking
                onDone: manager.LeaveSession()
            }
        }

        RankingBoard {
            id: leaderboardPanel

            anchors.fill: parent
            anchors.leftMargin: stage.isWide ? stage.width - stage.boardWidth : Theme.wideGap
            anchors.topMargin: stage.isWide ? 0 : stage.height - stage.boardHeight
            anchors.rightMargin: Theme.wideGap
            anchors.bottomMargin: Theme.gap
            visible: false
            ranking: ranking
        }
    }

    RowLayout {
        id: topBar

        x: stage.x + Theme.wideGap
        width: stage.width - 2 * Theme.wideGap
        height: Theme.touchSize + 2 * Theme.smallGap
        spacing: Theme.smallGap

        AppButton {
            id: leaveSessionButton

            text: "Leave"
            glyph: "logout"
            color: Theme.raised
            horizontalPadding: Theme.gap
        }
        Item { Layout.fillWidth: true }
        Chip {
            visible: gamePanel.visible

            Icon { glyph: "help_outline"; size: 36; color: Theme.mist }
            Heading {
                id: questionCounterText

                Accessible.name: "Question " + text
            }
        }
        Chip {
            visible: gamePanel.visible || finalResultsPanel.visible

            Icon { glyph: "star"; size: 36; color: Theme.amber }
            Heading {
                id: scoreText

                text: "0"
                color: Theme.amber
                Accessible.name: "Score " + text
            }
        }
    }

    InputBarrier {
        id: loadingPanel

        anchors.fill: parent
        visible: false

        Rectangle {
            anchors.fill: parent
            color: Theme.ink
        }
        WaitingNote {
            anchors.centerIn: parent
            width: 520

            AppText {
                id: loadingText

                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
            }
        }
    }
}
