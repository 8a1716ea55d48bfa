import QtQuick
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

Item {
    component Dot: Rectangle {
        y: 40
        width: 28
        height: 28
        radius: 14
    }

    LoadingScreen {
        panel: loadingPanel
        details: loadingDetails
        spinner: loadingSpinner
        progressBar: loadingProgress
        percentText: loadingPercent
        statusText: loadingStatus
        cancelButton: loadingCancel
        dots: [firstDot, secondDot, thirdDot]
    }

    InputBarrier {
        id: loadingPanel

        anchors.fill: parent
        onVisibleChanged: if (visible) fadeIn.restart()

        // Slow at first, so that a load of a few frames does not flash.
        NumberAnimation {
            id: fadeIn

            target: loadingPanel
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.gentle
            easing.type: Easing.InCubic
        }

        Rectangle {
            anchors.fill: parent
            color: Qt.alpha(Theme.ink, 0.96)
        }

        Column {
            anchors.centerIn: parent
            width: 520

            RawImage {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 220
                height: 220
                source: Theme.picture("mascot-thinking")
            }

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 132
                height: 68 + Theme.sectionGap

                Dot { id: firstDot; x: 0; color: Theme.amber }
                Dot { id: secondDot; x: 52; color: Theme.orange }
                Dot { id: thirdDot; x: 104; color: Theme.coral }
            }

            Column {
                id: loadingDetails

                width: parent.width
                spacing: Theme.gap

                Icon {
                    id: loadingSpinner

                    anchors.horizontalCenter: parent.horizontalCenter
                    glyph: "autorenew"
                    size: 72
                    color: Theme.amber
                }
                AppProgressBar {
                    id: loadingProgress

                    width: parent.width
                }
                Heading {
                    id: loadingPercent

                    anchors.horizontalCenter: parent.horizontalCenter
                }
                AppText {
                    id: loadingStatus

                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                }
                AppButton {
                    id: loadingCancel

                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Cancel"
                    color: Theme.outline
                }
            }
        }
    }
}
