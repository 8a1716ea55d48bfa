/*
 * Works out a chapter's progress from its tests and lessons, stores it, and shows the stored value
 * on sliders. Along with the number goes a flag for records that could not be read.
 * StoreChapterProgress uses it to choose between replacing, raising and leaving the stored value,
 * and to note or forget the chapter in ProgressRechecks. The functions that show progress do no
 * sums: they first let a noted chapter be worked out again and then read the record.
 */
#include "course/topics/ChapterProgress.h"

#include "course/topics/Access.h"
#include "course/topics/ProgressRechecks.h"
#include "course/topics/ProgressRules.h"
#include "data/ChapterPercent.h"
#include "data/CourseRecords.h"
#include "data/ProgressRecords.h"
#include "platform/Log.h"

namespace {

/// A progress, and whether every record that it counts could be read.
struct WorkedOut {
    // A fraction for a lesson, but a percentage for a chapter.
    float progress = 0;
    // True by default, so an empty result means a certain 0 and not an unknown one.
    bool isWhole = true;
};

Task<WorkedOut> ComputeLessonProgress(StudentCourse course, QString adminChapterId, QString adminLessonId) {
    try {
        const LessonContentEntry entry{co_await course.Lessons(adminChapterId).Document(adminLessonId).Get()};
        // An entry that is gone has nothing left to read, so it counts as a certain 0.
        if (!entry.snapshot.Exists()) co_return {};
        const LessonProgressRecord record =
            co_await LessonProgressRecord::Read(course.LessonProgress(adminChapterId, entry.GlobalLessonId()));
        // The completed count comes from the student's record and the number of levels from the
        // class's own entry, so adding levels to the entry changes the fraction without a new
        // result.
        co_return {LessonFraction(record.CompletedCount(), static_cast<int>(entry.Levels().size())), record.WasRead()};
    } catch (const Failure& failure) {
        Log::Error("Error computing lesson progress for {0}: {1}", adminLessonId, failure.what());
        co_return {};
    }
}

// Adds up equal shares of completePercent: one for the pre-test, one for each lesson and one for
// the post-test. A failure to list the lessons is not caught here. It reaches
// StoreChapterProgress, which then stores nothing.
Task<WorkedOut> ComputeChapterProgress(StudentCourse course, QString adminChapterId, QString globalChapterId) {
    const QuerySnapshot lessons = co_await course.Lessons(adminChapterId).Get();
    Log::Info("LESSONS COUNT: {0}", lessons.Count());

    const std::optional<bool> pretestDone = co_await FindTestDone(course, globalChapterId, "pretest");
    // A result that could not be read adds 0, just as a test not taken does, but it also marks the
    // sum as partial.
    bool isWhole = pretestDone.has_value();
    float total = pretestDone.value_or(false) ? completePercent : 0;
    Log::Info("TOTAL PROGRESS PRE:{0}", total);
    for (const DocumentSnapshot& entry : lessons) {
        const qsizetype levels = LessonContentEntry{entry}.Levels().size();
        // With no levels there is nothing to complete. The full share keeps such a lesson from
        // holding the chapter below 100%.
        if (levels == 0) {
            Log::Warning("[UpdateChapterProgress] Lesson {0} has 0 levels, marking as complete (100%).", entry.Id());
            total += completePercent;
        } else {
            Log::Info("Computing progress for lesson {0} with {1} levels", entry.Id(), levels);
            const WorkedOut lesson = co_await ComputeLessonProgress(course, adminChapterId, entry.Id());
            // A lesson at 0.5 adds half a share.
            total += completePercent * lesson.progress;
            // Once false it stays false: one unread lesson makes the whole chapter partial,
            // whatever follows.
            isWhole = isWhole && lesson.isWhole;
        }
    }
    Log::Info("TOTAL PROGRESS LESSONS:{0}", total);
    const std::optional<bool> posttestDone = co_await FindTestDone(course, globalChapterId, "posttest");
    isWhole = isWhole && posttestDone.has_value();
    if (posttestDone.value_or(false)) total += completePercent;
    Log::Info("TOTAL PROGRESS POST:{0}", total);

    // With three lessons the total can reach five full shares, the two tests included. The lesson
    // count goes along so that the total can be brought back to one percentage.
    const float progress = ChapterPercentOf(total, lessons.Count());
    Log::Info("TOTAL PROGRESS CHAPTERPROG:{0}", progress);
    co_return {progress, isWhole};
}

/// What becomes of a progress that is worked out without some of the records.
enum class IfPartial { Store, Leave };

// The common part of both updates, which differ only in what they do with a partial sum. The clock
// and the rechecks are held by reference across the waits, so they must outlive this task; the
// course and the ids are its own copies.
Task<> StoreChapterProgress(const Clock& clock, ProgressRechecks& rechecks, StudentCourse course,
                            QString adminChapterId, QString globalChapterId, IfPartial ifPartial) {
    if (course.uid.isEmpty()) co_return Log::Warning("⚠ No logged in user.");
    try {
        // Checked first, so that no progress is written for a chapter that the class does not
        // have.
        const DocumentSnapshot entry = co_await course.chapterContent.Document(adminChapterId).Get();
        if (!entry.Exists()) co_return Log::Warning("⚠ Chapter content not found for {0}", adminChapterId);
        const WorkedOut worked = co_await ComputeChapterProgress(course, adminChapterId, globalChapterId);
        // Neither the stored progress nor the note is touched, so the chapter can be tried again
        // later.
        if (!worked.isWhole && ifPartial == IfPartial::Leave) co_return;
        // A merge, because a chapter that was added after the student registered has no record yet. What is worked out
        // from everything replaces what is stored, also when the course has grown; what lacks some records is only a
        // floor, and lowers nothing that another device stored.
        const Fields fields = worked.isWhole ? ChapterProgressRecord::FieldsFor(worked.progress, clock.Now())
                                             : ChapterProgressRecord::FieldsForRaise(worked.progress, clock.Now());
        // Should this fail, the lines below are skipped and the notes stay as they were. A note
        // can therefore not be dropped for a progress that was not stored.
        co_await course.ChapterProgress(adminChapterId).Merge(fields);
        Log::Info("✅ Progress for chapter {0} updated: {1}%", adminChapterId, worked.progress);
        // Noted only once stored, so that working it out again comes after this write in the queue.
        if (worked.isWhole) {
            // Also clears a note that an earlier partial save left behind.
            rechecks.Forget(course, adminChapterId);
        } else {
            rechecks.Note(course, adminChapterId, globalChapterId);
        }
    } catch (const Failure& failure) {
        Log::Error("❌ Failed to update progress: {0}", failure.what());
    }
}

// None when the record holds no progress. A failed read is passed on, because the two callers
// answer it differently: the chapter page keeps its bar, the list card empties it.
Task<std::optional<float>> StoredProgress(StudentCourse course, QString adminChapterId) {
    co_return ChapterProgressRecord{co_await course.ChapterProgress(adminChapterId).Get()}.Progress();
}

void Fill(const Slider& slider, float progress) {
    slider.SetRange(0, completePercent);
    // A stored value above completePercent shows as a full bar and a negative one as an empty bar.
    slider.SetValue(std::clamp(progress, 0.0F, completePercent));
}

}  // namespace

Task<> UpdateChapterProgress(const Clock& clock, ProgressRechecks& rechecks, StudentCourse course,
                             QString adminChapterId, QString globalChapterId) {
    // A partial sum is stored as a floor and the chapter is noted. This is the way into the
    // rechecks.
    co_await StoreChapterProgress(clock, rechecks, course, adminChapterId, globalChapterId, IfPartial::Store);
}

Task<> UpdateNotedChapterProgress(const Clock& clock, ProgressRechecks& rechecks, StudentCourse course,
                                  QString adminChapterId, QString globalChapterId) {
    // Run by ProgressRechecks. The floor was stored when the chapter was noted, so another partial
    // sum would add little and is dropped.
    co_await StoreChapterProgress(clock, rechecks, course, adminChapterId, globalChapterId, IfPartial::Leave);
}

Task<> ShowChapterProgress(ProgressRechecks& rechecks, StudentCourse course, QString adminChapterId,
                           Slider chapterProgressSlider, Label topicProgress) {
    if (course.uid.isEmpty()) co_return;
    // Awaited before the read, so that the bar shows the progress just worked out and not the one
    // it replaces. For a chapter that is not noted, this is done at once.
    co_await rechecks.Recheck(course, adminChapterId);
    std::optional<float> progress;
    try {
        progress = co_await StoredProgress(course, adminChapterId);
    } catch (const Failure& failure) {
        co_return Log::Warning("Could not read the progress of chapter {0}: {1}", adminChapterId, failure.what());
    }
    if (progress) Log::Info("📊 Loaded chapter {0} progress: {1}%", adminChapterId, *progress);
    // Tested after the waits, as it is the slider's state now that counts.
    if (!chapterProgressSlider) co_return;
    Fill(chapterProgressSlider, progress.value_or(0));
    topicProgress.SetText(Format("Completed {0}% ", progress.value_or(0)));
    Log::Info("values {0} progress: {1}%", topicProgress.Text(), static_cast<float>(chapterProgressSlider.Value()));
}

Task<> SetTopicProgressSlider(ProgressRechecks& rechecks, StudentCourse course, Slider slider, QString adminChapterId) {
    if (course.uid.isEmpty() || !slider) co_return;
    // The same order as on the chapter page: first the recheck, then the read.
    co_await rechecks.Recheck(course, adminChapterId);
    try {
        const std::optional<float> progress = co_await StoredProgress(course, adminChapterId);
        Fill(slider, progress.value_or(0));
        if (progress) {
            Log::Info("📊 Set topic slider for chapter {0} to {1}%", adminChapterId, *progress);
        } else {
            Log::Info("📊 No progress found for chapter {0}, set slider to 0%", adminChapterId);
        }
    } catch (const Failure& failure) {
        Log::Error("Error setting topic progress slider for chapter {0}: {1}", adminChapterId, failure.what());
        // Without this the card would keep the value that its slider had before.
        slider.SetValue(0);
    }
}
