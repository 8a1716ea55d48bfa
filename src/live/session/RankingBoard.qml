pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tavimo.Live
import Tavimo.Theme

// Everybody's place and score. Only the rows in sight exist, and a button leads to the student's own.
Rectangle {
    id: board

    required property RankingModel ranking

    radius: Theme.cardRadius
    color: Theme.raised

    RowLayout {
        id: header

        x: Theme.gap
        y: Theme.tinyGap
        width: parent.width - 2 * x
        height: Theme.touchSize
        spacing: Theme.smallGap

        Icon {
            glyph: "leaderboard"
            size: 40
            color: Theme.amber
        }
        Heading {
            Layout.fillWidth: true
            text: "Ranking"
        }
        LinkButton {
            objectName: "ownPlaceButton"
            visible: board.ranking.ownRank > 0
            text: "You: #" + board.ranking.ownRank
            glyph: "my_location"
            onClicked: leaderboardContent.positionViewAtIndex(board.ranking.ownRank - 1, ListView.Center)
        }
    }

    ListView {
        id: leaderboardContent

        anchors.fill: parent
        anchors.topMargin: header.y + header.height
        anchors.bottomMargin: Theme.gap
        clip: true
        spacing: Theme.tinyGap
        boundsBehavior: Flickable.StopAtBounds
        cacheBuffer: 0
        reuseItems: true
        currentIndex: -1
        model: board.ranking
        delegate: leaderboardItemTemplate

        T.ScrollIndicator.vertical: AppScrollIndicator {}
    }

    Component {
        id: leaderboardItemTemplate

        Rectangle {
            id: row

            required property int rank
            required property string displayName
            required property int score
            required property bool isOwn
            readonly property color textColor: isOwn ? Theme.ink : Theme.cream

            objectName: "rankingRow"
            x: Theme.gap
            width: leaderboardContent.width - 2 * x
            height: 72
            radius: Theme.smallGap
            color: isOwn ? "#00FF00" : Theme.ink

            ListView.onPooled: visible = false
            ListView.onReused: visible = true

            Heading {
                id: rankText

                x: Theme.gap
                anchors.verticalCenter: parent.verticalCenter
                width: board.ranking.count < 100 ? 72 : 112
                text: "#" + row.rank
                fontSize: Theme.bodySize
                wrapMode: Text.NoWrap
                color: row.rank <= 3 && !row.isOwn ? Theme.amber : row.textColor
            }
            AppText {
                objectName: "nameText"
                anchors.left: rankText.right
                anchors.right: pointsText.left
                anchors.rightMargin: Theme.smallGap
                anchors.verticalCenter: parent.verticalCenter
                text: row.displayName
                color: row.textColor
                font.bold: row.isOwn
                maximumLineCount: 1
                wrapMode: Text.NoWrap
                elide: Text.ElideRight
            }
            Heading {
                id: pointsText

                anchors.right: parent.right
                anchors.rightMargin: Theme.gap
                anchors.verticalCenter: parent.verticalCenter
                text: row.score.toString()
                fontSize: Theme.bodySize
                color: row.textColor
            }
        }
    }
}
