#include "accounts/signin/Activation.h"

#include "accounts/AccountCreation.h"
#include "accounts/BusyServer.h"
#include "accounts/registration/ThrowAwayAccounts.h"
#include "accounts/registration/UnansweredRegistrations.h"
#include "accounts/signin/BegunActivations.h"
#include "data/ActivityLogEntry.h"
#include "data/Paths.h"
#include "data/ProgressSkeleton.h"
#include "data/StudentRecord.h"
#include "platform/Log.h"
#include "store/StoreTransaction.h"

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

/// The records of the activation, read in the rounds before its commit.
struct ActivationWrites {
    DocumentReference pendingRef;
    DocumentReference student;
    Fields activated;
    ProgressTree pendingProgress;
    std::optional<CourseOutline> course;
    QSet<QString> chaptersThere;
    DocumentReference logEntry;
    Fields logFields;
    QDateTime now;
    /// An earlier try's commit landed, though its answer was lost: the pending record has become this one.
    bool isFinished = false;
};

Future<QuerySnapshot> NoCourse() {
    const Promise<QuerySnapshot> nothing;
    nothing.Resolve(QuerySnapshot({}));
    return nothing.GetFuture();
}

void CopyProgress(StoreTransaction& transaction, const ActivationWrites& writes) {
    for (const auto& [chapter, lessons] : writes.pendingProgress.chapters) {
        const DocumentReference copy = Paths::ChapterProgress(writes.student).Document(chapter.Id());
        transaction.Merge(copy, chapter.AllFields());
        for (const DocumentSnapshot& lesson : lessons) {
            transaction.Merge(Paths::LessonProgress(copy).Document(lesson.Id()), lesson.AllFields());
        }
    }
}

/// A registration that lost the line while laying the records down left some out for good. Returns how many.
int AddMissingProgress(StoreTransaction& transaction, const ActivationWrites& writes) {
    if (!writes.course) return 0;
    QHash<QString, QSet<QString>> copied;
    for (const auto& [chapter, lessons] : writes.pendingProgress.chapters) {
        QSet<QString>& ids = copied[chapter.Id()];
        for (const DocumentSnapshot& lesson : lessons) ids.insert(lesson.Id());
    }
    return CompleteProgressSkeleton(transaction, *writes.course, writes.student, copied, writes.chaptersThere,
                                    writes.now);
}

void DeleteStudentDocumentWithSubcollections(StoreTransaction& transaction, const ActivationWrites& writes) {
    for (const auto& [chapter, lessons] : writes.pendingProgress.chapters) {
        for (const DocumentSnapshot& lesson : lessons) transaction.Delete(lesson.Reference());
        transaction.Delete(chapter.Reference());
    }
    transaction.Delete(writes.pendingRef);
}

/// Never fails: the activation stands without it.
Task<> LogActivity(ActivationWrites writes) {
    Log::Info("Logging activity: {0} for user: {1}", writes.logFields.value("action"),
              writes.logFields.value("performedBy"));
    try {
        co_await writes.logEntry.Set(writes.logFields);
        Log::Info("Activity logged successfully.");
    } catch (const Failure& failure) {
        Log::Error("Failed to log activity: {0}", failure.what());
    }
}

/// What the commit did, in its order.
void LogCommitted(const ActivationWrites& writes, int added) {
    Log::Info("Copying chapterProgress and lessonProgress from old student doc to new UID doc...");
    Log::Info("Finished copying chapterProgress and lessonProgress.");
    if (added > 0) Log::Info("Added {0} missing progress records under {1}", added, writes.student.Path());
    Log::Info("Creating new student document with UID: {0}", writes.student.Id());
    Log::Info("Deleting old student document with email ID: {0} with ref {1}", writes.pendingRef.Id(),
              writes.pendingRef.Path());
    for (const auto& [chapter, lessons] : writes.pendingProgress.chapters) {
        for (const DocumentSnapshot& lesson : lessons) Log::Info("Deleted lessonProgress doc: {0}", lesson.Id());
        Log::Info("Deleted chapterProgress doc: {0}", chapter.Id());
    }
    Log::Info("✅ Deleted student doc: {0} and all subcollections", writes.pendingRef.Id());
}

/// The pending record as read, and everything that its move needs; none when the record has gone. Each round of reads
/// goes out at once.
Task<std::optional<ActivationWrites>> ReadForActivation(AccountStore account, Activation activation, QString uid,
                                                        QDateTime now) {
    ActivationWrites writes;
    writes.pendingRef = activation.currentStudentRef.As(account);
    writes.student = activation.students.As(account).Document(uid);
    const Future<DocumentSnapshot> pendingRead = writes.pendingRef.Get();
    const Future<DocumentSnapshot> activatedRead = writes.student.Get();
    const Future<QuerySnapshot> chaptersRead = Paths::ChapterProgress(writes.pendingRef).Get();
    const Future<QuerySnapshot> chaptersThereRead = Paths::ChapterProgress(writes.student).Get();
    const bool hasCourse = !activation.adminId.isEmpty();
    const Future<QuerySnapshot> courseRead =
        hasCourse ? Paths::ChapterContent(account, activation.adminId).Get() : NoCourse();
    const DocumentSnapshot pending = co_await pendingRead;
    const QuerySnapshot chapters = co_await chaptersRead;
    for (const DocumentSnapshot& chapter : co_await chaptersThereRead) writes.chaptersThere.insert(chapter.Id());
    const QuerySnapshot course = co_await courseRead;

    const QList<Future<QuerySnapshot>> lessonsRead = ProgressTree::ReadLessons(chapters);
    const QList<Future<QuerySnapshot>> courseLessonsRead = CourseOutline::ReadLessons(course);
    writes.pendingProgress = ProgressTree::From(chapters, co_await AwaitEach(lessonsRead));
    if (hasCourse) writes.course = CourseOutline::From(course, co_await AwaitEach(courseLessonsRead));
    writes.logEntry = Paths::ActivityLogs(account).NewDocument();
    writes.logFields = ActivityLogEntry::FirstLogin(activation.pendingClassCode, activation.currentEmail, uid, now);
    writes.now = now;
    if (!pending.Exists()) {
        const DocumentSnapshot activated = co_await activatedRead;
        if (!activated.Exists() || activated.Get("status") != "active") co_return std::nullopt;
        writes.isFinished = true;
        co_return writes;
    }

    writes.activated = StudentRecord::Activated(pending.AllFields(), uid, now);
    co_return writes;
}

/// One commit: the sign-in admits the student by the activated record, and a line lost half-way through would otherwise
/// leave that record without the progress below it, or beside the pending one.
Task<> Commit(AccountStore account, ActivationWrites writes) {
    const auto added = std::make_shared<int>(0);
    co_await account.RunTransaction(
        [writes, added](StoreTransaction& transaction) -> Task<> {
            CopyProgress(transaction, writes);
            *added = AddMissingProgress(transaction, writes);
            transaction.Merge(writes.student, writes.activated);
            DeleteStudentDocumentWithSubcollections(transaction, writes);
            co_return;
        },
        WhenTheLineIsDown::Fail);
    LogCommitted(writes, *added);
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
        const std::optional<ActivationWrites> writes =
            co_await ReadForActivation(account, *activation, uid, clock.Now());
        if (!writes) {
            Log::Error("Student document no longer exists during password change.");
            co_return "Account error. Please contact administrator.";
        }

        if (writes->isFinished) {
            Log::Info("An earlier try activated the account of {0} already.", email);
        } else {
            co_await Commit(account, *writes);
        }
        // Also after a lost answer to the commit, which came before the entry could be written.
        co_await LogActivity(*writes);
        BegunActivations::Forget(folder, email);
        UnansweredRegistrations::Forget(folder, email);
        // Else the next start would try the throw-away password on the student's own account.
        ForgetThrowAwayAccountsOf(folder, email);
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
