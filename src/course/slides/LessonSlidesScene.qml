pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tavimo.Course
import Tavimo.Engine
import Tavimo.Theme

Backdrop {
    LessonSlidesViewer {
        slidesParent: slidesParent
        lessonTitleText: lessonTitleText
        backButton: topBar.backButton
        divider: divider
        slideTemplate: RawImage {
            id: slide

            objectName: "slide"
            implicitHeight: 240
            radius: Theme.smallGap

            Accessible.role: Accessible.Graphic
            Accessible.name: "Slide"

            LayoutElement {}
            Rectangle {
                anchors.fill: parent
                visible: slide.empty
                radius: slide.radius
                color: Theme.raised

                Icon {
                    anchors.centerIn: parent
                    glyph: "image"
                    size: 96
                    color: Theme.outline
                }
            }
        }
    }

    TopBar {
        id: topBar

        width: parent.width
        title: "Slides"
    }

    ScrollArea {
        id: slidesView

        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        padding: Theme.smallGap
        spacing: Theme.smallGap
        boundsBehavior: Flickable.StopAtBounds

        Heading {
            id: lessonTitleText

            Layout.fillWidth: true
            fontSize: Theme.titleSize
            horizontalAlignment: Text.AlignHCenter
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: divider.height

            Rectangle {
                id: divider

                anchors.horizontalCenter: parent.horizontalCenter
                height: 6
                radius: 3
                color: Theme.amber
            }
        }
        Item {
            Layout.fillWidth: true
            implicitHeight: slidesParent.height

            Item {
                id: slidesParent

                width: parent.width

                VerticalLayoutGroup {
                    childControlWidth: true
                    childControlHeight: true
                    childForceExpandWidth: true
                }
                ContentSizeFitter { verticalFit: ContentSizeFitter.PreferredSize }
            }
        }
    }
}
