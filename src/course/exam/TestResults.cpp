/*
 * Writes one finished test into the student's history and then brings the chapter's progress up to
 * date. Only the first step decides the returned value.
 */
#include "course/exam/TestResults.h"

#include "course/topics/ChapterProgress.h"
#include "platform/Log.h"

Task<bool> SaveTestResult(const Clock& clock, ProgressRechecks& rechecks, CacheFirstFetch fetch,
                          DocumentReference classRecord, StudentCourse course, QString adminChapterId,
                          TestHistoryRecord result) {
    if (course.uid.isEmpty()) co_return false;
    try {
        const auto found = co_await fetch.GetDocumentCacheFirst(classRecord);
        if (!found || !found->Exists()) {
            Log::Warning("⚠ Class not found.");
            co_return false;
        }
        if (!(co_await course.student.Get()).Exists()) {
            Log::Warning("⚠ Student not found in this class.");
            co_return false;
        }
        // The time goes in first because the document id and the fields are both read from the
        // record on the next line.
        result.completedAt = clock.Now();
        co_await Paths::TestHistory(course.student).Document(result.Id()).Set(result.ToFields());
    } catch (const Failure& failure) {
        Log::Error("Failed to save test result: {0}", failure.what());
        co_return false;
    }
    Log::Info("✅ {0} history saved for student {1}: {2}/{3}", result.testType, course.uid, result.score,
              result.totalScore);

    // The history is already stored here, so a failure is logged and the result stays true; false
    // would report a saved test as lost.
    try {
        co_await UpdateChapterProgress(clock, rechecks, course, adminChapterId, result.chapterId);
    } catch (const std::exception& failure) {
        Log::Error("Failed to update chapter progress: {0}", failure.what());
    }
    co_return true;
}
