import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

// The scanner, over the whole screen and hidden at first. A scene declares it last and gives its controller
// `qrScannerPanel: scanner.panel`.
InputBarrier {
    id: scanner

    readonly property QrScannerPanel panel: scannerPanel

    component Rule: Rectangle {
        Layout.fillWidth: true
        implicitHeight: 2
        color: Theme.outline
    }

    anchors.fill: parent
    visible: false
    // Taking the focus from an input also puts the on-screen keyboard away.
    onVisibleChanged: if (visible) closeButton.forceActiveFocus()

    QrScannerPanel {
        id: scannerPanel

        preview: preview
        aspectFitter: aspectFitter
        statusLabel: statusLabel
        headerLabel: headerLabel
        orLabel: orLabel
        uploadLabel: uploadLabel
        closeButton: closeButton
        scanLine: scanLine
        scanContainer: scanContainer
    }

    Backdrop { anchors.fill: parent }

    ScrollArea {
        anchors.fill: parent
        centred: true
        maximumWidth: 680
        boundsBehavior: Flickable.StopAtBounds

        RowLayout {
            Heading {
                id: headerLabel

                Layout.fillWidth: true
                fontSize: Theme.titleSize
            }
            IconButton {
                id: closeButton

                text: "Close scanner"
                glyph: "close"
            }
        }

        Rectangle {
            id: viewfinder

            Layout.fillWidth: true
            Layout.preferredHeight: width
            color: Theme.night
            clip: true

            Icon {
                anchors.centerIn: parent
                visible: preview.empty
                glyph: "photo_camera"
                size: 160
                color: Theme.outline
            }
            // Covers the square, whichever way the picture is turned.
            Item {
                id: aspectFitter

                property real aspectRatio: 1

                anchors.centerIn: parent
                width: viewfinder.width * Math.max(1, aspectRatio)
                height: width / aspectRatio

                RawImage {
                    id: preview

                    anchors.fill: parent
                }
            }
            // Rounds the square's corners by painting over them.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -border.width + 1
                radius: Theme.cardRadius + border.width
                color: "transparent"
                border.width: Theme.cardRadius
                border.color: Theme.ink
            }
            Rectangle {
                anchors.fill: scanContainer
                anchors.margins: -Theme.gap
                radius: Theme.cardRadius
                color: "transparent"
                border.width: 6
                border.color: Theme.amber
            }
            Item {
                id: scanContainer

                anchors.fill: parent
                anchors.margins: 88

                Rectangle {
                    id: scanLine

                    width: parent.width
                    height: 6
                    radius: 3
                    color: Theme.orange
                }
            }
        }

        AppText {
            id: statusLabel

            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.AlertMessage
        }

        RowLayout {
            spacing: Theme.gap

            Rule {}
            AppText {
                id: orLabel

                color: Theme.mist
            }
            Rule {}
        }

        Pressable {
            id: galleryButton

            Layout.fillWidth: true
            text: uploadLabel.text
            color: Theme.amber
            onClicked: scannerPanel.PickImageFromGallery()

            Row {
                anchors.centerIn: parent
                spacing: Theme.smallGap

                Icon {
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "photo_library"
                    size: 42
                    color: Theme.ink
                }
                Heading {
                    id: uploadLabel

                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.ink
                    fontSize: Theme.bodySize + 2
                    Accessible.ignored: true
                }
            }
        }
    }
}
