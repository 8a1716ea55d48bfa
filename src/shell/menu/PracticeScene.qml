import Tavimo.Shell
import Tavimo.Theme

PlaceholderPage {
    manager: practiceManager
    tab: "Practice"
    title: "Practice"
    picture: Theme.picture("practice")
    text: "There are no practice rounds yet. Until there are, the levels of each lesson are the place to train."

    PracticeManager { id: practiceManager }
}
