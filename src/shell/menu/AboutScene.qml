import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    component Feature: RowLayout {
        property alias glyph: icon.glyph
        property alias color: badge.color
        property alias text: label.text

        spacing: Theme.gap

        Rectangle {
            id: badge

            implicitWidth: 80
            implicitHeight: 80
            radius: Theme.controlRadius

            Icon {
                id: icon

                anchors.centerIn: parent
                color: Theme.ink
            }
        }
        AppText {
            id: label

            Layout.fillWidth: true
        }
    }

    AboutManager {
        id: manager

        aboutScrollView: aboutScrollView
    }

    TopBar {
        id: topBar

        width: parent.width
        title: "About"
        onBack: manager.BackToHome()
    }

    ScrollArea {
        id: aboutScrollView

        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        opacity: visible ? 1 : 0

        Behavior on opacity {
            NumberAnimation { duration: Theme.gentle }
        }

        RawImage {
            Layout.fillWidth: true
            Layout.preferredHeight: 180
            source: Theme.picture("logo")
        }
        Card {
            Layout.fillWidth: true
            spacing: Theme.smallGap

            ReadMoreExpand {
                textMask: textMask
                textElement: aboutText
                readMoreButton: readMoreButton
                arrowIcon: arrowIcon
                collapsedHeight: 4 * aboutText.lineHeight
            }

            Heading {
                Layout.fillWidth: true
                text: "What is Tavimo?"
                color: Theme.ink
            }
            // The layout follows the mask, whose height `ReadMoreExpand` sets.
            Item {
                Layout.fillWidth: true
                implicitHeight: textMask.height

                Item {
                    id: textMask

                    width: parent.width
                    height: 4 * aboutText.lineHeight
                    clip: true

                    AppText {
                        id: aboutText

                        width: parent.width
                        color: Theme.ink
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 42
                        text: "Tavimo turns your programming class into a game. Your teacher writes the course, and you "
                              + "work through it chapter by chapter: a pre-test shows what you know already, lessons "
                              + "teach you the rest, and a post-test shows how far you have come.\n\n"
                              + "Each lesson has slides to read and levels to play. A wrong answer costs a life, a win "
                              + "earns coins and XP, and coins buy hints.\n\n"
                              + "Your progress is saved to your account, where your teacher can follow it. Test "
                              + "results appear on your profile once your teacher has released them."
                    }
                }
            }
            LinkButton {
                id: readMoreButton

                Layout.alignment: Qt.AlignHCenter
                Layout.bottomMargin: -Theme.smallGap
                rightPadding: arrowIcon.width + Theme.smallGap
                text: "Read More"
                textColor: Theme.rust

                Icon {
                    id: arrowIcon

                    anchors.right: parent.right
                    anchors.rightMargin: Theme.tinyGap
                    anchors.verticalCenter: parent.verticalCenter
                    glyph: "expand_more"
                    color: Theme.rust
                }
            }
        }
        Card {
            Layout.fillWidth: true
            color: Theme.raised

            Feature { glyph: "menu_book"; color: Theme.amber; text: "Short lessons in slides" }
            Feature { glyph: "extension"; color: Theme.teal; text: "Levels to pick, match and debug" }
            Feature { glyph: "timer"; color: Theme.violet; text: "Live quizzes with your whole class" }
        }
    }
}
