#include "accounts/registration/PendingStudent.h"

#include "accounts/registration/RegistrationChecks.h"
#include "data/ActivityLogEntry.h"
#include "data/Paths.h"
#include "data/ProgressRecords.h"
#include "data/StudentRecord.h"
#include "platform/CatchSite.h"
#include "platform/Log.h"

namespace {

Task<> WriteProgressSkeleton(CourseEntries course, DocumentReference student, Clock& clock) {
    const QuerySnapshot chapters = co_await course.Get();
    Log::Info("[AddStudentToClass] Found {0} chapters in chapter-content", chapters.Count());
    for (const DocumentSnapshot& chapter : chapters) {
        Log::Info("[AddStudentToClass] Creating chapterProgress for chapter {0}", chapter.Id());
        const DocumentReference progress = Paths::ChapterProgress(student).Document(chapter.Id());
        co_await progress.Set(ChapterProgressRecord::FieldsFor(0, clock.Now()));
        Log::Info("[AddStudentToClass] Created chapterProgress doc for {0}", chapter.Id());

        const QuerySnapshot lessons = co_await Paths::LessonContent(chapter.Reference()).Get();
        Log::Info("[AddStudentToClass] Found {0} lessons in chapter {1}", lessons.Count(), chapter.Id());
        for (const DocumentSnapshot& lesson : lessons) {
            co_await Paths::LessonProgress(progress).Document(lesson.Id()).Set({});
            Log::Info("[AddStudentToClass] Created lessonProgress doc for lesson {0} in chapter {1}", lesson.Id(),
                      chapter.Id());
        }
    }
    Log::Info("[AddStudentToClass] Finished creating chapterProgress and lessonProgress structure.");
}

/// Not waited for: the registration stands without it.
void LogActivity(const AccountStore& store, const RegistrationForm& form, const QDateTime& now) {
    Paths::ActivityLogs(store).NewDocument().Set(
        ActivityLogEntry::Registration(form.classCode, form.fullName, form.studentNumberAsTyped, form.email, now));
}

}  // namespace

Task<RecordOutcome> AddStudentToClass(AccountStore store, Clock& clock, RegistrationForm form, QString hashedPassword) {
    Log::Info("[AddStudentToClass] Start for {0} in class {1}", form.email, form.classCode);
    RecordOutcome outcome;
    try {
        const auto classRef = co_await FindClassByCode(store, form.classCode);
        if (!classRef) {
            Log::Warning("[AddStudentToClass] Class code not found.");
            co_return {.failure = classNotFoundText};
        }
        Log::Info("[AddStudentToClass] Found classRef: {0}", classRef->Id());

        const DocumentReference student = Paths::Students(*classRef).Document(form.email);
        try {
            co_await student.Set(
                StudentRecord::Pending(form.studentNumber, form.fullName, form.email, hashedPassword, clock.Now()));
        } catch (const StoreFailure& failure) {
            outcome.mayHavePendingRecord = failure.Code() == ErrorCode::NoConnection;
            throw;
        }
        outcome.mayHavePendingRecord = true;
        Log::Info("[AddStudentToClass] Created student doc for {0}", form.email);

        const QString adminId = (co_await classRef->Get()).Get("createdBy").ToText();
        Log::Info("[AddStudentToClass] adminId: {0}", adminId);
        if (adminId.isEmpty()) {
            Log::Warning("[AddStudentToClass] No adminId found for class.");
            co_return outcome;
        }
        co_await WriteProgressSkeleton(Paths::ChapterContent(store, adminId), student, clock);
        LogActivity(store, form, clock.Now());
        outcome.isComplete = true;
    } catch (const Failure& failure) {
        Log::Error("[AddStudentToClass] Exception: {0}\n{1}", failure.what(), CatchSite());
        outcome.failure = failure.what();
    }
    co_return outcome;
}
