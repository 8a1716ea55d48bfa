import Tavimo.Accounts

LegalPanel {
    title: "Privacy Policy"
    sections: [{
        heading: "What the class server keeps",
        body: "Your name, student number, e-mail and picture; your answers, scores, progress, coins and XP; and when "
            + "you registered and last played. Passwords are kept only as hashes. Your device keeps a copy of your "
            + "records for use offline."
    }, {
        heading: "Who can see it",
        body: "Your teacher sees all of it. Other students see your name and score in live quizzes. To rule out "
            + "double registrations, anyone who can reach the server can look up e-mails and student numbers."
    }, {
        heading: "Outside services",
        body: "Your school's mail service gets your name, your e-mail and the mails sent to you. A photo that you "
            + "upload can be seen by anyone who has its address. The camera only reads QR codes, on your device. "
            + "There are no adverts."
    }, {
        heading: "Deleting your account",
        body: "This ends your sign-in. Your class record and results stay with your teacher, whom you can ask to "
            + "remove them."
    }]
}
