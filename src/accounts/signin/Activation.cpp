#include "accounts/signin/Activation.h"

#include "accounts/AccountCreation.h"
#include "accounts/BusyServer.h"
#include "accounts/registration/UnansweredRegistrations.h"
#include "accounts/signin/BegunActivations.h"
#include "data/ActivityLogEntry.h"
#include "data/Paths.h"
#include "data/ProgressSkeleton.h"
#include "data/StudentRecord.h"
#include "platform/Log.h"

namespace {

constexpr qsizetype shortestPassword = 6;

/// Leaves the account signed in, with `password` as its password, and returns its uid.
Task<QString> OpenAccount(AuthService& auth, Activation& activation, QString password) {
    AuthUser user;
    if (activation.accountPassword.isEmpty()) {
        Log::Info("Creating account for: {0}", activation.currentEmail);
        const QString email = activation.currentEmail;
        // The answer to an earlier try may have been lost after the account was made.
        user = co_await MakeAccount<AuthUser>([&auth, email, password] { return auth.CreateAccount(email, password); },
                                              [&auth, email, password] { return auth.SignIn(email, password); }, true);
        Log::Info("Account created with UID: {0}", user.uid);
    } else {
        user = co_await auth.SignIn(activation.currentEmail, activation.accountPassword);
        if (password != activation.accountPassword) co_await auth.ChangePassword(password);
    }
    co_return user.uid;
}

Task<> CopyProgress(DocumentReference from, DocumentReference to) {
    Log::Info("Copying chapterProgress and lessonProgress from old student doc to new UID doc...");
    for (const DocumentSnapshot& chapter : co_await Paths::ChapterProgress(from).Get()) {
        const DocumentReference copy = Paths::ChapterProgress(to).Document(chapter.Id());
        co_await copy.Merge(chapter.AllFields());
        for (const DocumentSnapshot& lesson : co_await Paths::LessonProgress(chapter.Reference()).Get()) {
            co_await Paths::LessonProgress(copy).Document(lesson.Id()).Merge(lesson.AllFields());
        }
    }
    Log::Info("Finished copying chapterProgress and lessonProgress.");
}

/// Never fails: what is left over does the activated record no harm.
Task<> DeleteStudentDocumentWithSubcollections(DocumentReference student) {
    try {
        for (const DocumentSnapshot& chapter : co_await Paths::ChapterProgress(student).Get()) {
            for (const DocumentSnapshot& lesson : co_await Paths::LessonProgress(chapter.Reference()).Get()) {
                co_await lesson.Reference().Delete();
                Log::Info("Deleted lessonProgress doc: {0}", lesson.Id());
            }
            co_await chapter.Reference().Delete();
            Log::Info("Deleted chapterProgress doc: {0}", chapter.Id());
        }
        co_await student.Delete();
        Log::Info("✅ Deleted student doc: {0} and all subcollections", student.Id());
    } catch (const Failure& failure) {
        Log::Error("Failed to delete student document {0}: {1}", student.Id(), failure.what());
    }
}

/// Never fails either.
Task<> LogActivity(AccountStore store, Fields entry) {
    Log::Info("Logging activity: {0} for user: {1}", entry.value("action"), entry.value("performedBy"));
    try {
        co_await Paths::ActivityLogs(store).NewDocument().Set(entry);
        Log::Info("Activity logged successfully.");
    } catch (const Failure& failure) {
        Log::Error("Failed to log activity: {0}", failure.what());
    }
}

QString CreationRefusalText(ErrorCode code) {
    if (code == ErrorCode::EmailInUse) return "Email is already in use. Please contact administrator.";
    if (code == ErrorCode::WeakPassword) return "Password is too weak. Please choose a stronger password.";
    if (code == ErrorCode::ServerBusy) return busyServerText;
    return "Failed to create account. Please try again.";
}

}  // namespace

std::optional<QString> NewPasswordProblem(const QString& password, const QString& confirmation) {
    if (password.isEmpty() || confirmation.isEmpty()) return "Please fill in all fields.";
    if (password != confirmation) return "Passwords do not match.";
    if (password.size() < shortestPassword) return "Password must be at least 6 characters long.";
    return std::nullopt;
}

namespace {

Task<std::optional<QString>> ActivateSignedIn(AuthService& auth, AccountStore store, DataFolder& folder, Clock& clock,
                                              std::shared_ptr<Activation> activation, QString password) {
    const QString email = activation->currentEmail;
    try {
        BegunActivations::Note(folder, email, clock.Now());
        const QString uid = co_await OpenAccount(auth, *activation, password);
        activation->accountPassword = password;
        // Begun as nobody, the rest is the new account's.
        const AccountStore account = store.SignedInNow();
        const DocumentReference pendingRef = activation->currentStudentRef.As(account);
        const DocumentSnapshot pending = co_await pendingRef.Get();
        if (!pending.Exists()) {
            Log::Error("Student document no longer exists during password change.");
            co_return "Account error. Please contact administrator.";
        }

        // The activated record comes last, because the sign-in admits the student by it: until it is there, a sign-in
        // with the new password finishes the activation, which each of these steps may then repeat.
        const DocumentReference student = activation->students.As(account).Document(uid);
        co_await CopyProgress(pendingRef, student);
        // A registration that lost the line while laying the records down left some out for good.
        if (!activation->adminId.isEmpty()) {
            co_await CompleteProgressSkeleton(Paths::ChapterContent(account, activation->adminId), student, clock);
        }
        Log::Info("Creating new student document with UID: {0}", uid);
        co_await student.Merge(StudentRecord::Activated(pending.AllFields(), uid, clock.Now()));

        Log::Info("Deleting old student document with email ID: {0} with ref {1}", email, pendingRef.Path());
        co_await DeleteStudentDocumentWithSubcollections(pendingRef);
        co_await LogActivity(account,
                             ActivityLogEntry::FirstLogin(activation->pendingClassCode, email, uid, clock.Now()));
        BegunActivations::Forget(folder, email);
        UnansweredRegistrations::Forget(folder, email);
        Log::Info("Account activation completed successfully.");
        co_return std::nullopt;
    } catch (const AuthFailure& failure) {
        Log::Error("Auth error during account creation: {0}", failure.what());
        co_return CreationRefusalText(failure.Code());
    } catch (const std::exception& failure) {
        Log::Error("Unexpected error during password change: {0}", failure.what());
        co_return "Account creation failed. Please try again.";
    }
}

}  // namespace

Task<std::optional<QString>> Activate(AuthService& auth, AccountStore store, DataFolder& folder, Clock& clock,
                                      std::shared_ptr<Activation> activation, QString password) {
    std::optional<QString> failure =
        co_await ActivateSignedIn(auth, store, folder, clock, std::move(activation), password);
    // Else the next start would open the menu for an account whose record was never activated. A second try signs
    // in again.
    if (failure) auth.SignOut();
    co_return failure;
}
