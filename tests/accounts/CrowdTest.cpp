/*
 * Lets thirty simulated students register and activate at the same time against one test server,
 * as coroutines on the test's event loop. Each Student owns a device, a data folder, a clock and a
 * proxied line. Enrol alternates between Register and SignIn until uid is set, while BreakTheLine
 * cuts the same student's line and tells Enrol through isUp when to wait. Once all have enrolled,
 * StartLater clears up left-over probe accounts, and the test compares the server's records with
 * the course.
 */
#include <QRandomGenerator>
#include <QTimer>
#include <numeric>

#include "accounts/TemporaryPassword.h"
#include "accounts/registration/PendingStudent.h"
#include "accounts/registration/RegistrationReport.h"
#include "accounts/registration/ThrowAwayAccounts.h"
#include "accounts/registration/UnansweredRegistrations.h"
#include "accounts/signin/BegunActivations.h"
#include "accounts/signin/FirstLoginLookup.h"
#include "accounts/signin/SignInChecks.h"
#include "app_support/ClassTest.h"
#include "platform/Format.h"
#include "store_support/TestDevice.h"
#include "support/SteppedClock.h"

// A class registering at once, each student with a seeded line. TAVIMO_CROWD_SEED makes another class.

namespace {

using namespace std::chrono_literals;

// Suspends the awaiting coroutine without blocking the event loop, so the other students go on
// meanwhile. The timer's copy of the promise resolves the future returned here.
Future<> After(std::chrono::milliseconds wait) {
    const Promise<> done;
    QTimer::singleShot(wait, [done] { done.Resolve(); });
    return done.GetFuture();
}

/// A student on a phone of their own, on a slow line that breaks now and then, in a class without a mail service. They
/// take the steps of the registration and sign-in screens, learn the temporary password only from what the screen
/// shows, and after each refusal do what its text tells a person to do.
class Student {
public:
    // Student 7, for example, gets the number 2026900007: the digits 20269 followed by 7 padded to
    // five places.
    Student(const QUrl& server, int number, quint32 seed)
        : device(server),
          folder(device.folder.path()),
          email(Format("student{0}@example.org", number)),
          random(seed),
          studentNumber(Format("20269{0}", QString::number(number).rightJustified(5, u'0'))),
          chosenPassword(Format("chosen-{0}", number)) {
        device.proxy.DelayReplies(lineDelay);
    }

    /// Until activated, or out of attempts.
    Task<> Enrol() {
        for (int attempt = 0; attempt < 40 && uid.isEmpty(); ++attempt) {
            if (attempt > 0) co_await WaitForTheLine();
            // An empty tempPassword means the student has seen none yet and has to register.
            // SignIn empties it again when no registration is found, which leads back here to
            // Register.
            tempPassword.isEmpty() ? co_await Register() : co_await SignIn();
        }
    }

    /// Breaks the line a few times at random moments, each time after letting requests through and before their
    /// answers, and then leaves it alone.
    Task<> BreakTheLine() {
        // Held replies let requests through, so the server may act on them without the device
        // hearing of it before the cut. One round takes at most 3999 + 149 + 299 ms, since bounded
        // leaves out its upper end. The four are over in about 18 seconds, and the line stays up
        // for the rest of the test.
        for (int cut = 0; cut < 4; ++cut) {
            co_await After(std::chrono::milliseconds(random.bounded(200, 4000)));
            device.proxy.HoldReplies();
            // Only keeps Enrol from starting its next attempt. A step already under way runs into
            // the cut.
            isUp = false;
            co_await After(std::chrono::milliseconds(random.bounded(1, 150)));
            device.proxy.Cut();
            co_await After(std::chrono::milliseconds(random.bounded(20, 300)));
            device.proxy.Restore();
            device.proxy.DelayReplies(lineDelay);
            isUp = true;
        }
    }

    /// The phone's next start, once no request of its tests could still make an account.
    Task<> StartLater() {
        clock.Advance(180);
        co_await DeleteLeftOverProbes(device.Auth(), folder, clock);
    }

    // Declared before folder, which is built from this device's path.
    TestDevice device;
    DataFolder folder;
    const QString email;
    // Empty until the student is signed in to an activated account, which is what ends Enrol's
    // loop.
    QString uid;
    QString lastMessage;
    /// Every text that a step ended with.
    QStringList told;

private:
    static constexpr std::chrono::milliseconds lineDelay{150};

    Task<> WaitForTheLine() {
        while (!isUp) co_await After(10ms);
    }

    Task<> Register() {
        const RegistrationForm form =
            RegistrationForm::FromTyped(studentNumber, Format("Student {0}", email), email, "TAVIMO1");
        if (const Refusal refusal = co_await CheckForDuplicate(AccountStore(device.Store()), form)) {
            // The address may be taken by this student's own earlier try, whose record was stored
            // although the answer was lost. The password noted on the device can then be shown
            // again. If the record is not the student's own, the refusal stands.
            if (*refusal == emailTakenText) {
                if (const auto shown = co_await UnansweredRegistrations::PasswordOfOwnRecord(
                        AccountStore(device.Store()), folder, form)) {
                    UnansweredRegistrations::Forget(folder, form.email);
                    tempPassword = *shown;
                    co_return Tell(UnansweredRegistrations::shownAgainText + *shown);
                }
            }
            co_return Tell(*refusal);
        }
        if (const Refusal refusal = co_await ProbeEmail(device.Auth(), folder, clock, email, GenerateProbePassword())) {
            co_return Tell(*refusal);
        }
        // As the screen does it, without a mail service.
        RegistrationReport report{GenerateTemporaryPassword(8), RegistrationReport::Mail::Failed};
        // Noted before the record is sent. If the answer is lost, the device still has the
        // password whose hash may already be on the server.
        UnansweredRegistrations::Note(folder, email, report.tempPassword, clock.Now());
        report.record =
            co_await AddStudentToClass(AccountStore(device.Store()), clock, form, HashPassword(report.tempPassword));
        // The note stays as long as the outcome is open, for the next try to find.
        if (report.IsPasswordSettled()) UnansweredRegistrations::Forget(folder, email);
        const auto line = report.StatusLine();
        if (!line) co_return Tell("(nothing)");
        // The student copies the password from the screen.
        if (line->holdsPassword) tempPassword = line->text.right(8);
        Tell(line->text);
    }

    Task<> SignIn() {
        AuthService& auth = device.Auth();
        const QString password = triesChosenPassword ? chosenPassword : tempPassword;
        const auto [state, refusal] = co_await ProbeAccount(auth, device.Store(), email, password);
        // The account refuses this password, yet it is the pending record's temporary one: an
        // earlier try made the account with the chosen password. Noting this on the device lets
        // the next sign-in finish the activation with that password.
        if (state == AccountState::WrongPassword &&
            co_await IsPendingTemporaryPassword(device.Store(), email, password)) {
            BegunActivations::Note(folder, email, clock.Now());
            triesChosenPassword = true;
            co_return Tell(signInWithChosenPasswordText);
        }
        if (state == AccountState::Exists || state == AccountState::WrongPassword) {
            co_return co_await SignInRegularly(refusal);
        }
        // The states that remain do not lead to a regular sign-in, so whatever sign-in the check
        // left is ended before the pending record is looked up.
        auth.SignOut();
        if (state == AccountState::Unreachable) co_return Tell(loginFailedText);

        using enum PasswordProof;
        // WithoutRecord means that the password opened an account which has no record yet. Whether
        // that is enough depends on the device's note of a begun activation. In the other states
        // the password has to prove itself as the temporary one.
        const PasswordProof proof = state != AccountState::WithoutRecord       ? None
                                    : BegunActivations::IsNoted(folder, email) ? AccountPasswordWhereBegun
                                                                               : AccountPassword;
        const auto found = co_await LookUpFirstLogin(device.Store(), email, password, proof);
        if (const auto* refusal = std::get_if<QString>(&found)) {
            // Goes back to the temporary password when the chosen one was taken for a wrong
            // temporary one, or when the account's password was given on a device without a note.
            if (*refusal == "Incorrect temporary password." || proof == AccountPassword) triesChosenPassword = false;
            // The record never landed after all: register again.
            if (*refusal == noRegistrationText) tempPassword.clear();
            co_return Tell(*refusal);
        }
        const auto activation = std::make_shared<Activation>(std::get<Activation>(found));
        // From here on the account may exist with the new password, whatever becomes of this try.
        triesChosenPassword = true;
        // If the lookup came with the password of an existing account, the activation goes on with
        // it instead of setting another.
        const QString newPassword =
            activation->accountPassword.isEmpty() ? chosenPassword : activation->accountPassword;
        if (const auto failure =
                co_await Activate(auth, AccountStore(device.Store()), folder, clock, activation, newPassword)) {
            co_return Tell(*failure);
        }
        uid = auth.CurrentUid();
    }

    /// On the account check's sign-in.
    Task<> SignInRegularly(std::optional<AuthFailure> refusal) {
        AuthService& auth = device.Auth();
        if (refusal) {
            // The student has two passwords and tries the other one next. Other failures, such as
            // a lost line, say nothing about the password and leave the choice as it is.
            if (refusal->Code() == ErrorCode::WrongPassword) triesChosenPassword = !triesChosenPassword;
            Tell(SignInRefusalText(refusal->Code()));
        } else if (co_await CheckIfRoleIsPlayer(device.Store(), auth.CurrentUid())) {
            uid = auth.CurrentUid();
            // Returns before the SignOut below, so an activated student stays signed in.
            co_return;
        } else {
            Tell("Invalid Credentials.");
        }
        auth.SignOut();
    }

    void Tell(const QString& text) {
        lastMessage = text;
        told << text;
    }

    // Drawn from only by BreakTheLine, so the seed fixes the lengths of its waits. The generated
    // passwords do not come from it.
    QRandomGenerator random;
    SteppedClock clock;
    const QString studentNumber;
    const QString chosenPassword;
    /// As far as the student knows it.
    QString tempPassword;
    // Which of the two passwords the next SignIn uses. It turns true as soon as an account with
    // the chosen password may exist.
    bool triesChosenPassword = false;
    bool isUp = true;
};

class Crowd : public ClassTest {};

TEST_F(Crowd, AClassOfThirtyWithoutMailRegistersAndActivatesAtOnceOverASlowBreakingLine) {
    // A value that is not a number reads as 0 and is used as the seed. The trace below names the
    // seed, so that a failing run's waits can be repeated.
    const quint32 seed =
        qEnvironmentVariableIsSet("TAVIMO_CROWD_SEED") ? qEnvironmentVariableIntValue("TAVIMO_CROWD_SEED") : 20261230;
    SCOPED_TRACE(Format("seed {0}", seed).toStdString());
    // The coroutines work on the Student objects while the vector grows, so these are kept behind
    // pointers and never move. The vector is declared before the scope and therefore outlives it.
    std::vector<std::unique_ptr<Student>> students;
    for (int number = 1; number <= 30; ++number) {
        // With the default seed the students get 20261231 to 20261260, so each line breaks at
        // moments of its own.
        students.push_back(std::make_unique<Student>(server.Url(), number, seed + number));
    }
    TaskScope scope;
    QList<Future<>> enrolments;
    for (const auto& student : students) {
        scope.Spawn(student->BreakTheLine());
        enrolments << scope.Spawn(student->Enrol());
    }
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return std::ranges::all_of(enrolments, [](const Future<>& enrolment) { return enrolment.IsDone(); }); },
        240s));

    QList<Future<>> starts;
    for (const auto& student : students) starts << scope.Spawn(student->StartLater());
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return std::ranges::all_of(starts, [](const Future<>& start) { return start.IsDone(); }); }));

    const QStringList chapters = server.List(coursePath).keys();
    for (const auto& student : students) {
        SCOPED_TRACE(student->email);
        // Ends the test here, because the paths below need a uid.
        ASSERT_FALSE(student->uid.isEmpty()) << student->email << " is left with: " << student->lastMessage;
        // Losing the line and trying again must not use up the server's limit on attempts.
        EXPECT_FALSE(student->told.contains(SignInRefusalText(ErrorCode::TooManyRequests))) << student->email;
        const QString record = classPath + "/students/" + student->uid;
        EXPECT_EQ(Stored(record)["status"], "active") << student->email;
        EXPECT_EQ(Stored(record)["email"], student->email);
        EXPECT_EQ(server.List(record + "/chapterProgress").keys(), chapters) << student->email;
        for (const QString& chapter : chapters) {
            EXPECT_EQ(server.List(record + "/chapterProgress/" + chapter + "/lessonProgress").keys(),
                      server.List(coursePath + '/' + chapter + "/lessons").keys())
                << student->email << " in " << chapter;
        }
        // A missing file counts as no notes. An address still in it would mean that a probe
        // account was not cleared away.
        const QByteArray noted = student->folder.Read("throw-away-accounts.json").value_or("");
        EXPECT_FALSE(noted.contains(student->email.toUtf8())) << student->email;
    }
    const qsizetype setbacks =
        std::accumulate(students.begin(), students.end(), qsizetype(0),
                        [](qsizetype sum, const auto& student) { return sum + student->told.size(); });
    EXPECT_GE(setbacks, 10) << "the line broke while hardly anybody was using it";
}

}  // namespace
