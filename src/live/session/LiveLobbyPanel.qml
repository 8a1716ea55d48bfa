import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

// Where the class waits for the first question.
ScrollArea {
    property alias titleLabel: sessionTitleText
    property alias codeLabel: sessionCodeText
    property alias statusLabel: lobbyStatusText
    property alias countLabel: participantCountText

    centred: true
    maximumWidth: 680
    spacing: Theme.wideGap
    boundsBehavior: Flickable.StopAtBounds

    RawImage {
        Layout.fillWidth: true
        Layout.preferredHeight: 380
        source: Theme.picture("live-quiz")
    }
    Card {
        Layout.fillWidth: true

        Heading {
            id: sessionTitleText

            Layout.fillWidth: true
            color: Theme.ink
            fontSize: Theme.titleSize
            horizontalAlignment: Text.AlignHCenter
        }
        Heading {
            id: sessionCodeText

            Layout.fillWidth: true
            padding: Theme.smallGap
            font.family: Theme.codeFont
            color: Theme.ink
            horizontalAlignment: Text.AlignHCenter

            Rectangle {
                anchors.fill: parent
                z: -1
                radius: Theme.controlRadius
                color: Theme.amber
            }
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: Theme.smallGap

            Icon {
                glyph: "groups"
                color: Theme.rust
            }
            AppText {
                id: participantCountText

                anchors.verticalCenter: parent.verticalCenter
                color: Theme.ink
                font.bold: true
            }
        }
    }
    AppText {
        id: lobbyStatusText

        Layout.fillWidth: true
        Layout.bottomMargin: Theme.touchSize
        color: Theme.mist
        horizontalAlignment: Text.AlignHCenter
    }
}
