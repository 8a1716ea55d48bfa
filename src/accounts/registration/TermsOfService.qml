import Tavimo.Accounts

LegalPanel {
    title: "Terms of Service"
    sections: [{
        heading: "What Tavimo is for",
        body: "Tavimo is for learning in the class that your teacher runs. Your teacher or school provides the "
            + "course and the class server, and their rules apply here too."
    }, {
        heading: "Your account",
        body: "Register with your own name, student number and e-mail, and keep your password to yourself. Answer "
            + "tests and quizzes on your own, and use only a picture that is fit for your class to see."
    }, {
        heading: "Coins and XP",
        body: "They are part of the game. They cannot be bought, and are worth no money."
    }, {
        heading: "Leaving",
        body: "You can delete your account in your profile's settings. Your teacher can close it as well."
    }]
}
