import QtQuick
import QtQuick.Layouts
import Tavimo.Play
import Tavimo.Theme

// What a level can end in.
Item {
    readonly property alias panels: resultPanels

    component Choice: AppButton {
        Layout.fillWidth: true
    }
    component HomeChoice: Choice {
        text: "Home"
        glyph: "home"
        color: Theme.sand
    }

    ResultPanels {
        id: resultPanels

        winPanel: winPanel
        winXPText: winXPText
        winCoinsText: winCoinsText
        winNextLevelButton: winNextLevelButton
        winHomeButton: winHomeButton
        losePanel: losePanel
        loseTryAgainButton: loseTryAgainButton
        loseHomeButton: loseHomeButton
        congratsPanel: congratsPanel
        bonusCoinsText: bonusCoinsText
        congratsHomeButton: congratsHomeButton
    }

    Modal {
        id: winPanel

        spacing: Theme.smallGap

        Spotlight { picture: "mascot-happy" }
        DialogTitle { text: "Level complete!" }
        DialogText { text: winHomeButton.enabled ? "Well done. Here is your reward." : "Saving your reward…" }
        RowLayout {
            Layout.topMargin: Theme.tinyGap
            Layout.bottomMargin: Theme.smallGap
            spacing: Theme.smallGap

            Badge {
                Layout.fillWidth: true
                picture: "xp"

                Heading { id: winXPText }
            }
            Badge {
                Layout.fillWidth: true
                picture: "coin"

                Heading { id: winCoinsText; color: Theme.amber }
            }
        }
        Choice {
            id: winNextLevelButton

            text: "Next"
            glyph: "arrow_forward"
        }
        HomeChoice {
            id: winHomeButton

            color: winNextLevelButton.visible ? Theme.sand : Theme.amber
        }
    }

    Modal {
        id: losePanel

        spacing: Theme.smallGap

        Spotlight { picture: "mascot-sad"; hasConfetti: false }
        DialogTitle { text: "Out of hearts" }
        DialogText {
            Layout.bottomMargin: Theme.smallGap
            text: "Every programmer gets it wrong at first. Have another go with full hearts."
        }
        Choice {
            id: loseTryAgainButton

            text: "Try again"
            glyph: "refresh"
        }
        HomeChoice { id: loseHomeButton }
    }

    Modal {
        id: congratsPanel

        spacing: Theme.smallGap

        Spotlight { picture: "trophy" }
        DialogTitle { text: "Congratulations!" }
        DialogText { text: "You have finished every level of this lesson." }
        Badge {
            visible: bonusCoinsText.text !== ""
            Layout.fillWidth: true
            Layout.topMargin: Theme.tinyGap
            Layout.bottomMargin: Theme.smallGap
            picture: "coin"

            Heading { id: bonusCoinsText; color: Theme.amber }
        }
        HomeChoice {
            id: congratsHomeButton

            color: Theme.amber
        }
    }
}
