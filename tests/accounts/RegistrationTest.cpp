/*
 * Drives the registration screen against a server, a mail service that records its requests and a
 * proxy that can hold back or cut the traffic between app and server. Each test brings a run to an
 * exact point, often by waiting for a log line, a file or held bytes, and then checks the screen
 * text, the server's records, the notes in the data folder and the log. The fixture's helpers lose
 * the line at different moments, so that the tests can tell a lost request from a lost answer.
 * While a reply is held back on purpose, awaitsAnswers has to be false, and it is set back to true
 * before the closing Settle().
 */
#include <QJsonDocument>

#include "accounts/AccountsTest.h"
#include "accounts/TemporaryPassword.h"
#include "accounts/registration/UnansweredRegistrations.h"
#include "app_support/QrCodes.h"
#include "shell/widgets/StatusColors.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

namespace {

// Gives an empty array for a file that is missing or cannot be opened, so that a test can poll a
// note before it has been written and compare its content over time.
QByteArray ContentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Starts each test on the registration screen. A test that changes the options afterwards has to
// call Launch() and Open() again.
class Registration : public AccountsTest {
protected:
    Registration() { Open(SceneName::registration); }

    /// Registers while the mail service keeps its answer back, until the record writes have ended.
    void RegisterAheadOfTheMail() {
        // The hold comes before the tap, or the mail could be answered before the record writes
        // have ended.
        mail.Hold();
        // Counted before the tap, so that a second run in the same test waits for its own mail:
        // with one request already recorded, 1 is passed on and the earlier mail does not end the
        // wait.
        const qsizetype request = mail.Requests().size();
        TapWithoutWaiting("regButton");
        mail.AwaitRequest(request);
        // The button comes back when the run's record writes are over, although the mail is still
        // unanswered.
        ASSERT_TRUE(ProcessEventsUntil([this] { return IsEnabled("regButton"); }));
    }
    void AnswerMail(int status) {
        // The status has to be set before the release, because the held request is answered with
        // whatever is set at that moment.
        mail.ReplyWith(status);
        mail.Release();
        Settle();
    }

    /// Cuts the line as soon as the server has made the account with which the e-mail is tested, before its answer.
    void LoseTheLineOnceTheThrowAwayAccountIsMade() {
        TapWithoutWaiting("regButton");
        // The app writes this note before it asks for the account, so the file marks the last
        // moment at which replies can still be held in time. It must not exist beforehand, or the
        // wait would end at once.
        ASSERT_TRUE(ProcessEventsUntil([this] { return QFile::exists(leftovers); }));
        proxy.HoldReplies();
        // With replies held back on purpose, a step that waits for outstanding answers would not
        // end.
        awaitsAnswers = false;
        // Held bytes show that the server has answered, and therefore that the account exists
        // while the app does not know it yet.
        ASSERT_TRUE(ProcessEventsUntil([this] { return proxy.HeldBytes() > 0; }));
        GoOffline();
        awaitsAnswers = true;
        Settle();
    }

    /// Cuts the line as soon as the pending record has been written, before its answer.
    void LoseTheAnswerToTheRecord() {
        TapWithoutWaiting("regButton");
        // This line is logged before the record is written, so holding the replies from here on
        // lets the write through and stops only its answer.
        ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("[AddStudentToClass] Found classRef"); }));
        proxy.HoldReplies();
        awaitsAnswers = false;
        // Looks at the server itself and not through the held line, so it sees the record before
        // the app can learn of it.
        ASSERT_TRUE(ProcessEventsUntil([this] { return server.Get(pendingPath).has_value(); }));
        GoOffline();
        // Waits for the button and not for every answer, since a test may be holding the mail back
        // at the same time.
        ASSERT_TRUE(ProcessEventsUntil([this] { return IsEnabled("regButton"); }));
        awaitsAnswers = true;
    }

    /// Cuts the line while the pending record's write is on its way, so that the server never gets it.
    void LoseTheRecordBeforeItReachesTheServer() {
        const QString found = "[AddStudentToClass] Found classRef";
        // The requests are held from the start and passed on one at a time, because only the log
        // tells when the next one is the record's write.
        proxy.HoldRequests();
        awaitsAnswers = false;
        TapWithoutWaiting("regButton");
        while (!log.Contains(found)) {
            ASSERT_TRUE(ProcessEventsUntil([&] { return proxy.HeldRequestBytes() > 0 || log.Contains(found); }));
            // The log is looked at again after the wait. If the message has just come, the held
            // request may already be the write, and passing it on would let the record reach the
            // server.
            if (!log.Contains(found)) proxy.PassHeldRequest();
        }
        ASSERT_TRUE(ProcessEventsUntil([this] { return proxy.HeldRequestBytes() > 0; }));
        GoOffline();
        awaitsAnswers = true;
        ASSERT_TRUE(ProcessEventsUntil([this] { return IsEnabled("regButton"); }));
    }

    // The record lies under the e-mail address in its trimmed, lower-case form until the
    // activation.
    const QString pendingPath = classPath + "/students/grace@example.org";
    // Both paths are fixed when the fixture is made. They keep pointing to the first data folder
    // even after a test has set options.dataFolder to another device's folder.
    const QString leftovers = options.dataFolder + "/throw-away-accounts.json";
    const QString unanswered = options.dataFolder + "/unanswered-registrations.json";
};

TEST_F(Registration, WritesThePendingRecordItsProgressAndTheLogEntry) {
    Review("register");
    // Spaces at the ends, mixed case, an accent and a double space inside the name. The record
    // below shows what becomes of them: the ends are trimmed, the words capitalised and the
    // address lowered, while the inner double space stays.
    Register({" 2026000002 ", " gRACE  bréwster HOPPER ", " Grace@Example.ORG ", " tavimo1 "});
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    EXPECT_EQ(ColorOf("feedbackText"), StatusColor::success);
    Review("register-done");

    Fields record = Stored(pendingPath);
    // Taking the time out leaves only fields with known values, so the comparison that follows
    // also fails on a field too many or too few.
    EXPECT_TRUE(record.take("createdAt").IsTimestamp());
    EXPECT_EQ(record, (Fields{{"studentNumber", "2026000002"},
                              {"name", "Grace  Bréwster Hopper"},
                              {"email", "grace@example.org"},
                              {"tempPassword", HashPassword(MailedPassword())},
                              {"status", "pending"},
                              {"isActive", false},
                              {"firstLogin", true},
                              {"role", "Player"}}));
    EXPECT_THAT(server.List(pendingPath + "/chapterProgress").keys(), ElementsAre("unit-1", "unit-2", "unit-3"));
    EXPECT_EQ(Stored(pendingPath + "/chapterProgress/unit-3")["progress"], 0.0);
    EXPECT_EQ(server.List(pendingPath + "/chapterProgress/unit-3/lessonProgress"),
              (QMap<QString, Fields>{{"lesson-1", {}}, {"lesson-2", {}}}));

    ASSERT_EQ(server.List("activity_logs").size(), 1);
    const Fields entry = server.List("activity_logs").first();
    EXPECT_EQ(entry["studentNumber"], " 2026000002 ");
    EXPECT_EQ(entry["description"], "Grace  Bréwster Hopper registered to class TAVIMO1");
    // The account comes only with the activation, and the one made to test the address has been
    // deleted again by now.
    EXPECT_FALSE(HasAccount("grace@example.org"));
    EXPECT_FALSE(IsSignedIn());
}

TEST_F(Registration, MailsThePasswordThroughTheTemplate) {
    // The quotation marks check that the name is escaped in the JSON body, in both places where it
    // appears.
    Register({.fullName = "grace \"amazing\" hopper"});
    const HttpRecorder::Request request = mail.AwaitRequest();
    EXPECT_EQ(request.method + ' ' + request.target, "POST /v3/mail/send");
    EXPECT_EQ(request.headers["authorization"], "Bearer " + mailKey.toUtf8());
    EXPECT_EQ(request.headers["content-type"], "application/json");
    EXPECT_THAT(MailedPassword().toStdString(), MatchesRegex("[a-zA-Z0-9]{8}"));
    // The password is drawn anew in each run, so it is swapped for a fixed word before the whole
    // body is compared.
    EXPECT_EQ(QString(request.body).replace(MailedPassword(), "PASSWORD"), R"({
  "personalizations": [
    {
      "to": [
        {
          "email": "grace@example.org",
          "name": "Grace \"amazing\" Hopper"
        }
      ],
      "dynamic_template_data": {
        "passcode": "PASSWORD",
        "name": "Grace \"amazing\" Hopper",
        "app_name": "Tavimo"
      }
    }
  ],
  "from": {
    "email": "tavimo@school.example",
    "name": "Pellunet Support"
  },
  "template_id": "d-welcome"
})");
}

TEST_F(Registration, RefusalsSendAndWriteNothing) {
    AddStudent("Ada Lovelace", studentEmail, "2026000001");
    server.AddAccount("stranger@example.org", "some-password");
    // A deleted student whose number still counts, and a class without a code whose students are
    // still searched for a number.
    server.Import({
        {classPath + "/students/gone",
         {{"email", "gone@example.org"}, {"studentNumber", "2026000008"}, {"isDeleted", true}}},
        {"classes/without-code", {}},
        {"classes/without-code/students/x", {{"studentNumber", "2026000009"}}},
    });
    const std::pair<Applicant, const char*> cases[] = {
        {{.fullName = "  "}, "Please fill in all required fields"},
        {{.studentNumber = "202600000"}, "Student number must be exactly 10 characters."},
        {{.email = "a/b@example.org"}, "Registration failed. Please try again."},
        {{.studentNumber = "20260000021"}, "Student number must be exactly 10 characters."},
        {{.classCode = "NOPE"}, "Class code not found"},
        {{.email = "ADA@example.org"}, "Email already registered in this class"},
        {{.studentNumber = "2026000008"}, "Student number already registered in this class"},
        {{.studentNumber = "2026000009"}, "Student number already registered in another class"},
        {{.email = "stranger@example.org"}, "Email already registered in authentication system."},
        {{.email = "no address"}, "Error checking authentication"},
    };
    // Each row changes one field of an applicant who would otherwise be accepted, so the refusal
    // can only come from that field. The two wrong lengths are 9 and 11 characters, one on either
    // side of the 10 required.
    for (int row = 1; const auto& [applicant, refusal] : cases) {
        SCOPED_TRACE(Format("row {0}: {1}", row++, refusal));
        Register(applicant);
        EXPECT_EQ(TextOf("feedbackText"), refusal);
        EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
    }
    GoOffline();
    Register({});
    EXPECT_EQ(TextOf("feedbackText"), "Error checking for duplicates");
    // Holds for all rows and the offline attempt together: a refusal comes before any mail is
    // sent.
    EXPECT_THAT(mail.Requests(), IsEmpty());
    // The two are Ada and the deleted student from the setup, so no refused applicant has left a
    // record.
    EXPECT_EQ(server.List(classPath + "/students").size(), 2);

    GoOnline();
    server.Restart({"--password-backlog", "0"});  // It takes no password work at all.
    Register({});
    EXPECT_EQ(TextOf("feedbackText"), "The server is busy. Please try again in a moment.");
    EXPECT_THAT(mail.Requests(), IsEmpty());
    // Still the same two, which also shows that the records outlive the server's restart.
    EXPECT_EQ(server.List(classPath + "/students").size(), 2);

    // Restarted without the argument, the server does password work again, which the last
    // registration needs.
    server.Restart();
    Register({.email = "gone@example.org"});
    EXPECT_EQ(TextOf("feedbackText"), registeredText) << "a deleted student's e-mail is free again";
}

TEST_F(Registration, AnAddressThatAnotherClassHoldsIsRefusedAndItsStudentActivatesAsUsual) {
    const QString appFolder = options.dataFolder;
    const QString classmatesFolder = folder.filePath("classmate");
    // A data folder of its own stands for a device of its own, as the notes about registrations
    // are kept there. The new folder takes effect only with the launch.
    const auto onDevice = [&](const QString& dataFolder) {
        options.dataFolder = dataFolder;
        Launch();
    };
    // Counts on through both loops, so each of the four rounds has its own address and student
    // numbers on the shared server.
    int student = 0;
    // The other class sorts before hers, or after it; the classmate tries before her first sign-in, or after it.
    for (const QString otherClass : {"a-first-class", "z-last-class"}) {
        server.Set("classes/" + otherClass, {{"classCode", otherClass.toUpper()}, {"createdBy", "sample-teacher"}});
        for (const bool isActivated : {false, true}) {
            SCOPED_TRACE(Format("{0}, {1} her first sign-in", otherClass, isActivated ? "after" : "before"));
            // The format gives 9 digits, for example 202600011 for the first student, and the
            // padding makes it 0202600011, which has the required 10 characters.
            const Applicant her{.studentNumber = Format("20260001{0}", ++student).rightJustified(10, '0'),
                                .email = Format("student{0}@example.org", student)};
            // The same address as hers but another number and class, so that only the address can
            // be the reason for the refusal.
            const Applicant classmate{.studentNumber = Format("20260009{0}", student).rightJustified(10, '0'),
                                      .fullName = "Joe Classmate",
                                      .email = her.email,
                                      .classCode = otherClass.toUpper()};
            // Takes the password from the mail. This also works after the classmate's attempt,
            // because a refused registration sends no mail that could take the place of hers.
            // Signing out at the end leaves the next step without a signed-in student.
            const auto activate = [&] {
                onDevice(appFolder);
                Open(SceneName::login);
                LogIn(her.email, MailedPassword());
                ChoosePassword("cobol1", "cobol1");
                WaitForScene(SceneName::menu);
                GetServices().auth.SignOut();
            };
            onDevice(appFolder);
            Open(SceneName::registration);
            Register(her);
            ASSERT_EQ(TextOf("feedbackText"), registeredText);
            if (isActivated) activate();

            onDevice(classmatesFolder);
            Open(SceneName::registration);
            Register(classmate);
            EXPECT_EQ(TextOf("feedbackText"), "Email already registered in another class");
            EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
            if (student == 1) Review("register-taken-elsewhere");
            // The refusal must not leave a pending record in the other class either.
            EXPECT_TRUE(server.List("classes/" + otherClass + "/students").isEmpty());
            if (!isActivated) activate();

            // Signing in with the password she chose shows that the account is hers, and the
            // record under its uid shows that the activation went to her own class.
            const QString herUid = Await(GetServices().auth.SignIn(her.email, "cobol1")).uid;
            EXPECT_EQ(Stored(classPath + "/students/" + herUid)["studentNumber"], her.studentNumber);
            GetServices().auth.SignOut();
        }
    }
}

TEST_F(Registration, AThrowAwayAccountThatTheLineLeftIsDeletedBeforeTheNextTest) {
    FillIn({});
    LoseTheLineOnceTheThrowAwayAccountIsMade();
    EXPECT_EQ(TextOf("feedbackText"), "Error checking authentication");
    EXPECT_TRUE(IsEnabled("regButton"));
    EXPECT_FALSE(IsSignedIn());
    ASSERT_TRUE(HasAccount("grace@example.org"));
    // The note holds a password in plain text, so only the file's owner may read it.
    EXPECT_FALSE(QFile(leftovers).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    QFile noted(leftovers);
    ASSERT_TRUE(noted.open(QIODevice::ReadOnly));
    const QString password = QJsonDocument::fromJson(noted.readAll())["accounts"][0]["password"].toString();
    // Twelve letters and three digits, unlike the eight mixed characters of a mailed password, so
    // the two kinds cannot be taken for each other.
    EXPECT_THAT(password.toStdString(), MatchesRegex("[a-zA-Z]{12}[0-9]{3}"));

    GoOnline();
    // The second run first deletes the account that was left behind, with the noted password.
    // Otherwise the address would be refused as registered in the authentication system.
    Tap("regButton");
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    EXPECT_TRUE(server.Get(pendingPath));
    EXPECT_FALSE(HasAccount("grace@example.org"));
    EXPECT_FALSE(log.Contains(password));
}

TEST_F(Registration, AThrowAwayAccountThatTheLineLeftIsDeletedAtTheNextStart) {
    // Someone is signed in on the device throughout. Neither the test of the address nor the later
    // deletion may replace or end that sign-in.
    SignIn();
    Open(SceneName::registration);
    FillIn({});
    LoseTheLineOnceTheThrowAwayAccountIsMade();
    EXPECT_EQ(GetServices().auth.CurrentUid(), uid) << "the test leaves the student signed in";
    GoOnline();
    // Nothing but the start happens here, so the deletion cannot come from a new registration.
    Launch();
    WaitUntil([this] { return !HasAccount("grace@example.org"); }, "the deletion");
    EXPECT_EQ(GetServices().auth.CurrentUid(), uid);
    Open(SceneName::registration);
    Register({});
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
}

TEST_F(Registration, ADeviceThatVanishesMidTestBlocksNobody) {
    const QString firstDevice = options.dataFolder;
    FillIn({});
    LoseTheLineOnceTheThrowAwayAccountIsMade();
    ASSERT_TRUE(HasAccount("grace@example.org"));
    GoOnline();

    // A borrowed tablet that is never started again; she goes on on her own phone.
    options.dataFolder = folder.filePath("her-phone");
    // This folder has no note of the throw-away account, so the phone cannot delete it by its
    // password. The registration and the activation still have to succeed while the account is
    // there.
    Launch();
    Open(SceneName::registration);
    Register({});
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    Open(SceneName::login);
    LogIn("grace@example.org", MailedPassword());
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    uid = GetServices().auth.CurrentUid();
    EXPECT_EQ(StoredStudent()["status"], "active");

    // Long afterwards the tablet is started after all.
    device.clock.Advance(60 * 60);
    options.dataFolder = firstDevice;
    Launch();
    Settle();
    // The note is dropped although its account was never deleted by this device, because the
    // address now belongs to an active student.
    EXPECT_FALSE(ContentOf(leftovers).contains("grace"));
    EXPECT_EQ(server.WrongPasswordsOf(uid), 0) << "its throw-away password is not tried on her account";
}

TEST_F(Registration, AThrowAwayAccountAskedForLateIsNeverMadeAndItsNoteOutlastsTheNextTests) {
    // Gives an empty string when the address has no entry, which the last check of each round
    // relies on.
    const auto notedPassword = [this](const QString& email) {
        for (const QJsonValue entry : QJsonDocument::fromJson(ContentOf(leftovers))["accounts"].toArray()) {
            if (entry["email"] == email) return entry["password"].toString();
        }
        return QString();
    };
    const Applicant grace, alan{"2026000003", "Alan Turing", "alan@example.org"},
        linus{"2026000004", "Linus Pauling", "linus@example.org"};
    // The next test is of another address, or of the same one.
    for (const auto& [held, next] : {std::pair{grace, alan}, std::pair{linus, linus}}) {
        SCOPED_TRACE(held.email + ", then " + next.email);
        FillIn(held);
        // The line lets the checks' reads through one by one, and then holds back the request that makes the account.
        const QByteArray notedBefore = ContentOf(leftovers);
        proxy.HoldRequests();
        awaitsAnswers = false;
        TapWithoutWaiting("regButton");
        // Compares the content and not the file's existence, since the note of the earlier round
        // may have left a file behind.
        while (ContentOf(leftovers) == notedBefore) {
            ASSERT_TRUE(ProcessEventsUntil(
                [&] { return proxy.HeldRequestBytes() > 0 || ContentOf(leftovers) != notedBefore; }));
            // Checked again after the wait: once the note has changed, the held request may be the
            // one that makes the account, and that one has to stay behind.
            if (ContentOf(leftovers) == notedBefore) proxy.PassHeldRequest();
        }
        ASSERT_TRUE(ProcessEventsUntil([this] { return proxy.HeldRequestBytes() > 0; }));
        GoOffline();
        awaitsAnswers = true;
        Settle();
        EXPECT_EQ(TextOf("feedbackText"), "Error checking authentication");
        const QString password = notedPassword(held.email);
        // An empty password here would make the later comparison with the noted one meaningless.
        ASSERT_FALSE(password.isEmpty());

        GoOnline();
        Register(next);
        EXPECT_EQ(TextOf("feedbackText"), registeredText) << next.email;
        // The note has to survive a registration that succeeds in between, because the account
        // could still come into being and would then need this password to be deleted.
        EXPECT_EQ(notedPassword(held.email), password) << "while the request is on its way";

        // Back online, the device ended the token that the request proposes, so the server makes no account of it.
        proxy.PassHeldRequest();
        ASSERT_TRUE(ProcessEventsUntil([this] { return proxy.HeldRequestBytes() == 0; }));
        // Held bytes at zero only mean that the request has left the proxy. A round trip to the
        // server comes before the check that it made no account.
        server.Teacher().Call(Requests::Ping());
        EXPECT_FALSE(HasAccount(held.email));
        // Once no request of it can still be at work, the next test forgets the note.
        Wait(121);
        // Where both addresses were the same, that address is registered by now, so a fresh
        // applicant takes the turn. Otherwise the held address itself is registered, which shows
        // that it was never blocked.
        Register(held == next ? Applicant{"2026000005", "Ada Byron", "byron@example.org"} : held);
        EXPECT_EQ(TextOf("feedbackText"), registeredText);
        EXPECT_FALSE(HasAccount(held.email)) << held.email;
        EXPECT_FALSE(HasAccount(next.email)) << next.email;
        EXPECT_EQ(notedPassword(held.email), "");
    }
}

TEST_F(Registration, TheNoteOfAThrowAwayAccountEndsWithTheActivation) {
    FillIn({});
    // The request that makes the throw-away account is held back and outlives the line.
    proxy.HoldRequests();
    awaitsAnswers = false;
    TapWithoutWaiting("regButton");
    // The data folder is new, so the file's existence is enough to tell that the note has been
    // written.
    while (!QFile::exists(leftovers)) {
        ASSERT_TRUE(ProcessEventsUntil([&] { return proxy.HeldRequestBytes() > 0 || QFile::exists(leftovers); }));
        if (!QFile::exists(leftovers)) proxy.PassHeldRequest();
    }
    ASSERT_TRUE(ProcessEventsUntil([this] { return proxy.HeldRequestBytes() > 0; }));
    GoOffline();
    awaitsAnswers = true;
    Settle();
    GoOnline();
    Tap("regButton");
    ASSERT_EQ(TextOf("feedbackText"), registeredText);
    ASSERT_TRUE(ContentOf(leftovers).contains("grace")) << "while the request is on its way";

    Open(SceneName::login);
    LogIn("grace@example.org", MailedPassword());
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    // After the activation the address has a real account, and the noted password could only be a
    // wrong one for it.
    EXPECT_FALSE(ContentOf(leftovers).contains("grace"));
    const QString graceUid = GetServices().auth.CurrentUid();
    // A start is when leftover accounts are deleted, so this is where a note that had stayed would
    // be tried on her account.
    Launch();
    Settle();
    EXPECT_EQ(server.WrongPasswordsOf(graceUid), 0) << "no other password is tried on her account";
}

TEST_F(Registration, AThrowAwayAccountThatCannotBeNotedIsNeverMade) {
    // A folder in the file's place makes writing the note fail. As the note comes before the
    // account, the run has to stop there: an account without a note could not be deleted later.
    QDir().mkpath(leftovers);
    Register({});
    EXPECT_EQ(TextOf("feedbackText"), "Error checking authentication");
    EXPECT_TRUE(log.Contains("Could not write " + leftovers));
    EXPECT_FALSE(HasAccount("grace@example.org"));
    EXPECT_FALSE(server.Get(pendingPath));
}

TEST_F(Registration, ADamagedNoteOfThrowAwayAccountsIsKeptAsideAndWhatCanBeReadOfItStays) {
    FillIn({});
    LoseTheLineOnceTheThrowAwayAccountIsMade();
    ASSERT_TRUE(HasAccount("grace@example.org"));
    QByteArray noted = ContentOf(leftovers);
    // Cut short in the middle of a second entry.
    noted.replace("]}", R"(,{"email":"ada@exa)");
    // The file now holds grace's whole entry, then a second one that breaks off within its
    // address, and no closing brackets.
    QFile file(leftovers);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(noted);
    // Closed before the tap, so that the app reads all the bytes from the disk.
    file.close();

    GoOnline();
    Tap("regButton");
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    // The whole first entry was still read from the broken file, or its account could not have
    // been deleted.
    EXPECT_FALSE(HasAccount("grace@example.org"));
    const QString aside = leftovers + ".damaged";
    // The copy has to match byte for byte, including the part that could not be read. It contains
    // a password as well, hence the check of its permissions.
    EXPECT_EQ(ContentOf(aside), noted);
    EXPECT_FALSE(QFile(aside).permissions() & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(log.Contains("throw-away-accounts.json was damaged; it is kept as " + aside));
    EXPECT_FALSE(ContentOf(leftovers).contains("grace"));
}

TEST_F(Registration, ShowsThePasswordWithoutAMailService) {
    // The address of the mail service is taken up at the launch, so emptying it has no effect on
    // the app that is already running.
    options.mailApiBaseUrl.clear();
    Launch();
    Open(SceneName::registration);
    Register({});
    // A temporary password has 8 characters and ends the text, so the last 8 are the password.
    const QString password = TextOf("feedbackText").right(8);
    EXPECT_EQ(TextOf("feedbackText"), mailFailedText + password);
    EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
    // The password on the screen has to be the one whose hash was stored, or the student could not
    // sign in with it.
    EXPECT_EQ(Stored(pendingPath)["tempPassword"], HashPassword(password));
    Review("register-without-mail");
}

TEST_F(Registration, ARecordWhoseAnswerWasLostStillTellsThePasswordThatNoMailBrought) {
    options.mailApiBaseUrl.clear();
    Launch();
    Open(SceneName::registration);
    FillIn({});
    LoseTheAnswerToTheRecord();
    const QString password = TextOf("feedbackText").right(8);
    // Two messages in one text: the record's outcome is unknown because its answer was lost, and
    // no mail will bring the password.
    EXPECT_THAT(TextOf("feedbackText").toStdString(),
                MatchesRegex("No connection to the server: .*\n" + mailFailedText.toStdString() + ".{8}"));
    EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
    Review("register-lost-answer");
    EXPECT_EQ(Stored(pendingPath)["tempPassword"], HashPassword(password));
}

TEST_F(Registration, WithoutAMailServiceTheScreenShowsThePasswordAgainUntilTheActivation) {
    options.mailApiBaseUrl.clear();
    Launch();
    Open(SceneName::registration);
    Register({});
    const QString password = TextOf("feedbackText").right(8);
    ASSERT_EQ(TextOf("feedbackText"), mailFailedText + password);
    // Tapped twice, because showing the password again must not use up the note of it.
    for (int tap = 0; tap < 2; ++tap) {
        Tap("regButton");
        EXPECT_EQ(TextOf("feedbackText"), UnansweredRegistrations::shownAgainText + password) << tap;
    }
    // A classmate who types her address on this device learns nothing.
    Register({.studentNumber = "2026000009", .fullName = "Joe Classmate"});
    EXPECT_EQ(TextOf("feedbackText"), "Email already registered in this class");

    Open(SceneName::login);
    LogIn("grace@example.org", password);
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    // The activation removes the password from the note, so the same entries get the plain refusal
    // afterwards.
    EXPECT_FALSE(ContentOf(unanswered).contains(password.toUtf8()));
    Open(SceneName::registration);
    Register({});
    EXPECT_EQ(TextOf("feedbackText"), "Email already registered in this class");
}

TEST_F(Registration, ARecordThatNeverReachedTheServerTellsTheStudentToRegisterAgain) {
    options.mailApiBaseUrl.clear();
    Launch();
    Open(SceneName::registration);
    FillIn({});
    LoseTheRecordBeforeItReachesTheServer();
    const QString password = TextOf("feedbackText").right(8);
    // The same text as after a lost answer, since the app cannot tell from its side whether the
    // record arrived. Only the later login shows that it did not.
    EXPECT_THAT(TextOf("feedbackText").toStdString(),
                MatchesRegex("No connection to the server: .*\n" + mailFailedText.toStdString() + ".{8}"));
    GoOnline();
    ASSERT_FALSE(server.Get(pendingPath));

    Open(SceneName::login);
    LogIn("grace@example.org", password);
    EXPECT_EQ(TextOf("feedbackText"),
              "Invalid login credentials.\nIf you have registered, your registration did not "
              "reach the class: please register again.");
    Review("login-register-again");
    Open(SceneName::registration);
    Register({});
    // The second registration may draw another password, so only the text before it is checked
    // here.
    EXPECT_EQ(TextOf("feedbackText"), mailFailedText + TextOf("feedbackText").right(8));
    EXPECT_TRUE(server.Get(pendingPath));
}

TEST_F(Registration, RegisteringAgainAfterALostAnswerShowsThePasswordOfItsOwnRecord) {
    FillIn({});
    mail.Hold();
    LoseTheAnswerToTheRecord();
    // One line without a password: the mail is still held back, so it has not failed and may yet
    // bring it.
    EXPECT_THAT(TextOf("feedbackText").toStdString(), MatchesRegex("No connection to the server: [^\n]*"));
    EXPECT_FALSE(QFile(unanswered).permissions() & (QFile::ReadGroup | QFile::ReadOther));

    GoOnline();
    // The mail stays held during the next taps, which would otherwise wait for its answer.
    awaitsAnswers = false;
    Tap("regButton");
    ASSERT_TRUE(ProcessEventsUntil([this] { return IsEnabled("regButton"); }));
    // Read from the recorded request, which holds the password although the mail service has not
    // answered.
    const QString password = MailedPassword();
    EXPECT_EQ(TextOf("feedbackText"), "You have registered already. Your temporary password is: " + password);
    EXPECT_EQ(ColorOf("feedbackText"), StatusColor::success);
    Review("register-shown-again");
    EXPECT_EQ(Stored(pendingPath)["tempPassword"], HashPassword(password));
    EXPECT_FALSE(log.Contains(password));

    Tap("regButton");
    ASSERT_TRUE(ProcessEventsUntil([this] { return IsEnabled("regButton"); }));
    EXPECT_EQ(TextOf("feedbackText"), "You have registered already. Your temporary password is: " + password)
        << "until the account is activated";
    awaitsAnswers = true;
    // The held mail is answered at last, so that no request is left open when the test ends.
    AnswerMail(500);
}

TEST_F(Registration, AnotherRegistrationOfTheAddressKeepsItsPasswordToItself) {
    FillIn({});
    mail.Hold();
    LoseTheAnswerToTheRecord();
    GoOnline();
    // Registered again elsewhere, with a password of its own.
    server.Merge(pendingPath, {{"tempPassword", HashPassword("Other123")}});
    awaitsAnswers = false;
    Tap("regButton");
    ASSERT_TRUE(ProcessEventsUntil([this] { return IsEnabled("regButton"); }));
    // The stored hash no longer belongs to the password noted on this device. Showing the noted
    // one would hand out a password that does not work, so the plain refusal appears.
    EXPECT_EQ(TextOf("feedbackText"), "Email already registered in this class");
    awaitsAnswers = true;
    AnswerMail(202);
}

TEST_F(Registration, ALateRefusalOfTheMailShowsThePasswordAndLogsNoSecret) {
    FillIn({});
    RegisterAheadOfTheMail();
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    // The answer repeats both the key and the request's body with the password in it, so logging
    // the answer as it came would give them away.
    mail.ReplyWith(401, "Bad key " + mailKey.toUtf8() + " for " + mail.AwaitRequest().body);
    mail.Release();
    Settle();
    EXPECT_EQ(TextOf("feedbackText"), mailFailedText + MailedPassword());
    EXPECT_TRUE(log.Contains("Response Code: 401"));
    for (const QString& secret : {MailedPassword(), mailKey, mail.Url()}) EXPECT_FALSE(log.Contains(secret)) << secret;
}

TEST_F(Registration, AFailedRecordWriteKeepsItsTextWhateverTheMailDoes) {
    FillIn({});
    // More than the server takes from someone who is not signed in.
    Find("fullNameInput").As<InputField>().SetText(QString(20'000, u'x'));
    // The fields stay filled in, so the second round registers the same entries again, this time
    // with a mail that fails.
    for (const int status : {202, 500}) {
        SCOPED_TRACE(Format("the mail answers {0}", status));
        RegisterAheadOfTheMail();
        const QString failure = TextOf("feedbackText");
        EXPECT_TRUE(log.Contains("[AddStudentToClass] Exception: " + failure + '\n'));
        AnswerMail(status);
        // Without a record the password opens nothing, so neither the mail's success nor its
        // failure may change the text.
        EXPECT_EQ(TextOf("feedbackText"), failure);
        EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
    }
    EXPECT_FALSE(server.Get(pendingPath));
}

TEST_F(Registration, AFailureAfterTheRecordStillTellsThePasswordThatNoMailBrought) {
    // An id with a slash cannot be a single step of a path, so the run fails where the teacher's
    // id is used, after the record has been written. The merge leaves the class code in place.
    server.Merge(classPath, {{"createdBy", "no/id"}});
    FillIn({});
    RegisterAheadOfTheMail();
    const QString failure = TextOf("feedbackText");
    AnswerMail(500);
    // Unlike after a failed record write, the password is valid here, so it is added below the
    // failure.
    EXPECT_EQ(TextOf("feedbackText"), failure + '\n' + mailFailedText + MailedPassword());
}

TEST_F(Registration, AMailThatComesFirstWaitsForTheRecordToLand) {
    FillIn({});
    mail.ReplyWith(202);
    TapWithoutWaiting("regButton");
    // From here on the replies are held, so the student's record exists while the writes that
    // follow it stay unanswered.
    ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("Created student doc"); }));
    proxy.HoldReplies();
    awaitsAnswers = false;
    ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("Temporary password sent via SendGrid template."); }));
    // Gives a success text that came too early the time to show up before the field is checked.
    Wait(0.5);
    EXPECT_EQ(TextOf("feedbackText"), "");

    proxy.Restore();
    awaitsAnswers = true;
    Settle();
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    EXPECT_EQ(server.List(pendingPath + "/chapterProgress").size(), 3);
}

TEST_F(Registration, ProgressRecordsThatALostLineLeftOutAreAddedAtTheActivation) {
    FillIn({});
    TapWithoutWaiting("regButton");
    // Cut after the first of the three chapters, so the record exists with its progress
    // incomplete.
    ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("Created chapterProgress doc for unit-1"); }));
    GoOffline();
    Settle();
    GoOnline();
    Tap("regButton");
    // The existing record is enough for a refusal, so registering again does not fill the gap. The
    // activation has to do it.
    EXPECT_EQ(TextOf("feedbackText"), "Email already registered in this class");

    Open(SceneName::login);
    LogIn("grace@example.org", MailedPassword());
    ChoosePassword("cobol1", "cobol1");
    WaitForScene(SceneName::menu);
    uid = GetServices().auth.CurrentUid();
    // Compares with the course itself and not with a fixed list, so missing and surplus chapters
    // both fail, and the same goes for the lessons below.
    const QStringList chapters = server.List(coursePath).keys();
    EXPECT_EQ(server.List(StudentPath("chapterProgress")).keys(), chapters);
    for (const QString& chapter : chapters) {
        EXPECT_EQ(server.List(StudentPath("chapterProgress/" + chapter + "/lessonProgress")).keys(),
                  server.List(coursePath + '/' + chapter + "/lessons").keys())
            << chapter;
    }
}

TEST_F(Registration, AnEarlierRunsLateMailShowsNothing) {
    // Without a teacher the record alone is no success yet, so that the mail's answer would be the one to tell it.
    server.Set(classPath, {{"classCode", "TAVIMO1"}});
    const QString refusal = "Student number already registered in this class";
    for (const int status : {202, 500}) {
        SCOPED_TRACE(Format("the mail answers {0}", status));
        const QString first = QString::number(status);
        // The status completes the number, 2026000202 and then 2026000500, so each round registers
        // a student of its own with 10 characters.
        FillIn({.studentNumber = "2026000" + first, .email = first + "@example.org"});
        RegisterAheadOfTheMail();
        // The held mail is an answer still on its way, which each step would wait for.
        awaitsAnswers = false;
        // Only the address changes, so the second run is refused for the number that the first has
        // just stored.
        Type("emailInput", "next-" + first + "@example.org");
        TapWithoutWaiting("regButton");
        ASSERT_TRUE(ProcessEventsUntil([&] { return TextOf("feedbackText") == refusal; }));
        awaitsAnswers = true;
        AnswerMail(status);
        // The first run's mail is answered only now, and the screen already belongs to the second
        // run, so neither answer may replace its refusal.
        EXPECT_EQ(TextOf("feedbackText"), refusal) << "mail answered with " << status;
        EXPECT_EQ(ColorOf("feedbackText"), StatusColor::error);
    }
    // Shows that both late answers did reach the app, so the unchanged text is not due to a mail
    // that was never handled.
    EXPECT_TRUE(log.Contains("Temporary password sent via SendGrid template."));
    EXPECT_TRUE(log.Contains("Response Code: 500"));
}

TEST_F(Registration, AClassWithoutATeacherGetsTheRecordAlone) {
    // Set replaces the whole document, so the class loses its createdBy, which a merge would have
    // kept.
    server.Set(classPath, {{"classCode", "TAVIMO1"}});
    FillIn({});
    RegisterAheadOfTheMail();
    // The record is written but there is no teacher's course to go on with, so the text stays
    // empty until the mail is answered.
    EXPECT_EQ(TextOf("feedbackText"), "");
    AnswerMail(202);
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    EXPECT_TRUE(server.Get(pendingPath));
    EXPECT_THAT(server.List(pendingPath + "/chapterProgress"), IsEmpty());
    EXPECT_THAT(server.List("activity_logs"), IsEmpty());
}

TEST_F(Registration, NeedsTheTermsAndRunsOnceAtATime) {
    FillIn({});
    Tap("termsToggle");
    EXPECT_FALSE(IsEnabled("regButton"));
    // Return in a field is a second way to start the registration and has to obey the terms just
    // as the button does.
    Tap("emailInput");
    Press(Qt::Key_Return);
    EXPECT_EQ(log.Count("=== Reg Button Clicked ==="), 0);

    Tap("termsToggle");
    // Keeps the first run open, so that the second attempt falls into it.
    proxy.HoldReplies();
    awaitsAnswers = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        SCOPED_TRACE(Format("attempt {0}", attempt + 1));
        Tap("emailInput");
        Press(Qt::Key_Return);
        // Two taps bring the toggle back to accepted. That would enable the button if only the
        // terms counted and not the run in progress.
        Tap("termsToggle");
        Tap("termsToggle");
        EXPECT_FALSE(IsEnabled("regButton"));
    }
    proxy.Restore();
    awaitsAnswers = true;
    Settle();
    EXPECT_EQ(log.Count("=== Reg Button Clicked ==="), 1);
    EXPECT_EQ(TextOf("feedbackText"), registeredText);
    EXPECT_TRUE(IsEnabled("regButton"));
}

TEST_F(Registration, LeavingTheScreenDoesNotCutTheRecordWritesShort) {
    FillIn({});
    TapWithoutWaiting("regButton");
    ASSERT_TRUE(ProcessEventsUntil([this] { return log.Contains("Created student doc"); }));
    proxy.HoldReplies();
    awaitsAnswers = false;
    EXPECT_FALSE(IsEnabled("loginLink"));
    // The link is disabled during the run, so the test changes the scene directly.
    Open(SceneName::login);
    proxy.Restore();
    awaitsAnswers = true;
    Settle();
    // All three chapters and the log entry are written after the student's record, so they show
    // that the run went on to its end without its screen.
    EXPECT_EQ(server.List(pendingPath + "/chapterProgress").size(), 3);
    EXPECT_EQ(server.List("activity_logs").size(), 1);
}

TEST_F(Registration, ScanningFillsInTheClassCode) {
    // The code is in lower case within a link, while the field has to show just the code, in
    // capitals.
    device.cameras.view = OnADesk(QrCode("https://school.example/join?classcode=tavimo1"), 15);
    Tap("scanButton");
    EXPECT_EQ(TextOf("classCodeInput"), "TAVIMO1");
    EXPECT_EQ(TextOf("feedbackText"), "Class code scanned.");
}

TEST_F(Registration, TermsAndPrivacyPolicyOpenAndClose) {
    for (const QString panel : {"tos", "pp"}) {
        SCOPED_TRACE(panel);
        Tap(panel + "Button");
        EXPECT_TRUE(IsShown(panel));
        Review("register-" + panel);
        Tap(panel + "/closeButton");
        EXPECT_FALSE(IsShown(panel));
    }
}

TEST(TemporaryPassword, HasItsFormAndItsStoredForm) {
    // The published SHA-256 test value for abc, in lower-case hex. Stored passwords are compared
    // in this form, so another one would shut out every pending student.
    EXPECT_EQ(HashPassword("abc"), "ba7636373b41d9e2f21ad155e806639ad2ece9a3b7841b1c721466f4d865d212");
    const QString drawn = GenerateTemporaryPassword(10'000);
    // 26 small letters, 26 capitals and 10 digits make 62. With 10,000 draws it is practically
    // impossible that one of them is missing by chance.
    EXPECT_EQ(QSet(drawn.begin(), drawn.end()).size(), 62);
    EXPECT_THAT(GenerateProbePassword().toStdString(), MatchesRegex("[a-zA-Z]{12}[0-9]{3}"));
    // Each call has to draw anew, so that one throw-away account's password does not fit another.
    EXPECT_NE(GenerateProbePassword(), GenerateProbePassword());
}

}  // namespace
