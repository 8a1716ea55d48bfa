/*
 * Decides from stored results and progress records whether a student may open a chapter's lessons,
 * its post-test or a level. The chapter checks go through FindTestDone by way of CheckTestDone,
 * and the post-test check then walks the chapter's lessons one after another. Nothing is kept
 * between calls, so asking twice reads twice. A caught failure ends as false, save that
 * FindTestDone answers a lost connection with none; IsLevelUnlocked catches nothing.
 */
#include "course/topics/Access.h"

#include "course/topics/ProgressRules.h"
#include "data/CourseRecords.h"
#include "data/ProgressRecords.h"
#include "data/TestHistoryRecord.h"
#include "platform/Log.h"

namespace {

// Has no catch of its own: a failed read ends the walk in HasCompletedLevelsInAllLessons, whose
// catch turns it into false. A record without the field and a count of 0 give the same answer and
// differ only in the log.
Task<bool> HasCompletedALevel(StudentCourse course, QString adminChapterId, QString lessonId) {
    const DocumentSnapshot record = co_await course.LessonProgress(adminChapterId, lessonId).Get();
    if (!record.Has("completedLevels")) {
        Log::Info("[HasCompletedLevelsInAllLessons] No progress found for lesson {0}", lessonId);
        co_return false;
    }
    const int completed = LessonProgressRecord{record}.CompletedCount();
    if (completed == 0) {
        Log::Info("[HasCompletedLevelsInAllLessons] No completed levels found for lesson {0}", lessonId);
        co_return false;
    }
    Log::Info("[HasCompletedLevelsInAllLessons] Lesson {0} has {1} completed levels", lessonId, completed);
    co_return true;
}

// The first lesson without a completed level ends the walk. With 2, 0 and 3 completed levels, the
// second lesson gives false and the third is not read. A chapter without lessons gives true, so
// there the pre-test alone opens the post-test.
Task<bool> HasCompletedLevelsInAllLessons(StudentCourse course, QString adminChapterId) {
    Log::Info("[HasCompletedLevelsInAllLessons] Checking completion for Chapter {0}, User {1}", adminChapterId,
              course.uid);
    try {
        const QuerySnapshot lessons = co_await course.Lessons(adminChapterId).Get();
        Log::Info("[HasCompletedLevelsInAllLessons] Found {0} lessons in chapter", lessons.Count());
        for (const DocumentSnapshot& entry : lessons) {
            const QString lessonId = LessonContentEntry{entry}.GlobalLessonId();
            Log::Info("[HasCompletedLevelsInAllLessons] Checking Lesson {0}", lessonId);
            // An entry without an id has no progress record to look up. It is passed over and does
            // not keep the post-test locked.
            if (lessonId.isEmpty()) {
                Log::Warning("[HasCompletedLevelsInAllLessons] Invalid lessonId found in chapter {0}", adminChapterId);
            } else if (!co_await HasCompletedALevel(course, adminChapterId, lessonId)) {
                co_return false;
            }
        }
        Log::Info("[HasCompletedLevelsInAllLessons] All lessons have at least one completed level");
        co_return true;
    } catch (const Failure& failure) {
        Log::Error("Error checking lesson completion: {0}", failure.what());
        co_return false;
    }
}

}  // namespace

Task<bool> CheckTestDone(StudentCourse course, QString globalChapterId, QString testType) {
    // Folds "could not be read" into "not done", which is what a lock needs. Code that must tell
    // the two apart calls FindTestDone.
    co_return (co_await FindTestDone(course, globalChapterId, testType)).value_or(false);
}

// Three answers: true for at least one stored result, false for none, and no value when the
// connection is missing. ComputeChapterProgress depends on the third to know that its sum is
// incomplete.
Task<std::optional<bool>> FindTestDone(StudentCourse course, QString globalChapterId, QString testType) {
    try {
        const QuerySnapshot results =
            co_await TestHistoryRecord::ResultsOf(course.student, globalChapterId, testType).Get();
        if (results.IsEmpty()) co_return false;
        Log::Info("✅ Found {0} result for chapter {1}", testType, globalChapterId);
        co_return true;
    } catch (const Failure& failure) {
        Log::Error("❌ Error checking {0} for chapter {1}: {2}", testType, globalChapterId, failure.what());
        // The cast gives null for a failure that does not come from the store, so the code is read
        // only where there is one. What is not a lost connection falls through to the false at the
        // end.
        const auto* storeFailure = dynamic_cast<const StoreFailure*>(&failure);
        if (storeFailure && storeFailure->Code() == ErrorCode::NoConnection) co_return std::nullopt;
    }
    co_return false;
}

Task<bool> CanAccessLesson(StudentCourse course, QString globalChapterId) {
    Log::Info("[CanAccessLesson] Checking lesson access for Chapter {0}, User {1}", globalChapterId, course.uid);
    const bool pretestDone = co_await CheckTestDone(course, globalChapterId, "pretest");
    Log::Info("[CanAccessLesson] Pretest completed: {0}", pretestDone);
    co_return pretestDone;
}

Task<bool> CanAccessPosttest(StudentCourse course, QString globalChapterId, QString adminChapterId) {
    Log::Info("[CanAccessPosttest] Checking posttest access for Chapter {0}, User {1}", globalChapterId, course.uid);
    const bool pretestDone = co_await CheckTestDone(course, globalChapterId, "pretest");
    Log::Info("[CanAccessPosttest] Pretest completed: {0}", pretestDone);
    // Asked first because it takes one query, while the lessons take a read for the list and one
    // more per lesson.
    if (!pretestDone) {
        Log::Info("[CanAccessPosttest] Access denied: Pretest not completed");
        co_return false;
    }
    const bool levelsDone = co_await HasCompletedLevelsInAllLessons(course, adminChapterId);
    Log::Info("[CanAccessPosttest] Levels completed in all lessons: {0}", levelsDone);
    co_return levelsDone;
}

Task<bool> IsLevelUnlocked(StudentCourse course, QString adminChapterId, QString globalLessonId, int levelIndex) {
    Log::Info("[IsLevelUnlocked] Checking level {0} in Lesson {1}, Chapter {2}, User {3}", levelIndex, globalLessonId,
              adminChapterId, course.uid);
    // The index counts from 0 and the log from 1. This answer comes before the read, so the first
    // level opens without a progress record and without a connection.
    if (levelIndex == 0) {
        Log::Info("[IsLevelUnlocked] Level 1 is always unlocked");
        co_return true;
    }
    const DocumentSnapshot record = co_await course.LessonProgress(adminChapterId, globalLessonId).Get();
    if (!record.Exists()) {
        Log::Info("[IsLevelUnlocked] No progress found for lesson {0}", globalLessonId);
        co_return false;
    }
    if (record.Get("completedLevels").IsNull()) {
        Log::Info("[IsLevelUnlocked] No completedLevels array found for lesson {0}", globalLessonId);
        co_return false;
    }
    const int completed = LessonProgressRecord{record}.CompletedCount();
    // The rule gets the number of completed levels, not which ones they were.
    const bool isOpen = IsLevelOpen(levelIndex, completed);
    Log::Info("[IsLevelUnlocked] Level {0} unlock status: {1} (Completed levels: {2})", levelIndex, isOpen, completed);
    co_return isOpen;
}
