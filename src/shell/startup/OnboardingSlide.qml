pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

Item {
    id: slide

    // Counting from 1.
    required property int number
    required property int count
    property alias title: slideTitle.text
    property alias text: slideText.text
    property alias nextButton: nextButton

    signal next

    anchors.fill: parent

    ColumnLayout {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.topMargin: Theme.touchSize + Theme.gap
        anchors.bottomMargin: Theme.sectionGap
        width: Math.min(Theme.columnWidth, slide.width - 2 * Theme.sectionGap)
        spacing: Theme.gap

        RawImage {
            Layout.fillWidth: true
            Layout.fillHeight: true
            source: Theme.picture("onboarding-" + slide.number)
        }
        Heading {
            id: slideTitle

            Layout.fillWidth: true
            color: Theme.amber
            fontSize: Theme.titleSize
            horizontalAlignment: Text.AlignHCenter
        }
        AppText {
            id: slideText

            Layout.fillWidth: true
            // The same on every slide, so that nothing jumps from one to the next.
            Layout.minimumHeight: 150
            horizontalAlignment: Text.AlignHCenter
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: Theme.gap
            spacing: Theme.smallGap

            Repeater {
                model: slide.count

                Rectangle {
                    required property int index
                    readonly property bool isCurrent: index + 1 === slide.number

                    width: isCurrent ? 56 : 20
                    height: 20
                    radius: 10
                    color: isCurrent ? Theme.amber : Theme.outline
                }
            }
        }
        AppButton {
            id: nextButton

            Layout.fillWidth: true
            text: slide.number < slide.count ? "Next" : "Get started"
            onClicked: slide.next()
        }
    }
}
