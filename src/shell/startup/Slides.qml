import QtQuick
import Tavimo.Shell
import Tavimo.Theme

Backdrop {
    SlideManager {
        id: manager

        slides: [firstSlide, secondSlide, thirdSlide]
        buttonAnimators: [firstSlide.nextButton, secondSlide.nextButton, thirdSlide.nextButton]
    }

    OnboardingSlide {
        id: firstSlide

        number: 1
        count: 3
        title: "Learn with your class"
        text: "Work through your teacher's course chapter by chapter, with short lessons that you read at your own pace."
        onNext: manager.NextSlide()
    }
    OnboardingSlide {
        id: secondSlide

        number: 2
        count: 3
        title: "Play to practise"
        text: "Pick, match and debug your way through the levels. Every win earns coins and XP, and coins buy hints."
        onNext: manager.NextSlide()
    }
    OnboardingSlide {
        id: thirdSlide

        number: 3
        count: 3
        title: "Join live quizzes"
        text: "Scan your teacher's code, answer against the clock, and see how you stand among your classmates."
        onNext: manager.NextSlide()
    }

    LinkButton {
        id: skipButton

        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: Theme.gap
        text: "Skip"
        onClicked: manager.SkipSlides()
    }
}
