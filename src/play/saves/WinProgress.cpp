/*
 * Recomputes how far a student is in a chapter and stores the figure when it beats the one already
 * held. `UpdateChapterProgress` checks the ids and loads the chapter's content, `ChapterPercent`
 * adds up the pretest, the lessons and the posttest, and `RaiseProgress` compares the result with
 * the stored one. A test or lesson whose own look-up fails counts as 0 and the sum goes on, while
 * a failure in any other read or in the final write ends the update in the outer catch.
 */
#include "play/saves/WinProgress.h"

#include "data/ChapterPercent.h"
#include "data/CourseRecords.h"
#include "data/ProgressRecords.h"
#include "data/TestHistoryRecord.h"
#include "platform/Log.h"
#include "play/PlayRules.h"

namespace {

// One stored result is enough, whatever its score. An empty chapter id gives false without a
// query, and so does a failed read, which can only make the computed total too low, not too high.
Task<bool> CheckTestDone(Player player, QString globalChapterId, QString testType) {
    if (globalChapterId.isEmpty()) co_return false;
    Log::Info("[CheckTestDone] Querying testHistory for chapterId='{0}', testType='{1}'", globalChapterId, testType);
    try {
        co_return !(co_await TestHistoryRecord::ResultsOf(player.Student(), globalChapterId, testType).Get()).IsEmpty();
    } catch (const Failure& failure) {
        Log::Error("❌ Error checking {0} for chapter {1}: {2}", testType, globalChapterId, failure.what());
        co_return false;
    }
}

// Gives a fraction, which `LessonPercent` turns into a percentage. It takes two reads, since the
// lesson's content holds the number of levels and the progress record holds the completed ones. A
// missing lesson and a failed read both give 0.
Task<float> ComputeLessonProgress(Player player, QString adminLessonId) {
    Log::Info("[ComputeLessonProgress] For lessonId='{0}' in chapterId='{1}'", adminLessonId, player.chapterId);
    try {
        const DocumentReference lessonRef = Paths::LessonContent(player.ChapterContent()).Document(adminLessonId);
        Log::Info("[ComputeLessonProgress] lessonRef: {0}", lessonRef.Path());
        const LessonContentEntry entry{co_await lessonRef.Get()};
        if (!entry.snapshot.Exists()) {
            Log::Warning("[ComputeLessonProgress] Lesson doc {0} does not exist.", adminLessonId);
            co_return 0;
        }
        const auto levels = static_cast<int>(entry.Levels().size());
        Log::Info("[ComputeLessonProgress] Lesson '{0}' has {1} levels.", adminLessonId, levels);

        // The content is found by the admin's lesson id, but the student's record is kept under
        // the global lesson id, so the content has to be read first.
        const DocumentReference progressRef = player.LessonProgress(entry.GlobalLessonId());
        Log::Info("[ComputeLessonProgress] lessonProgressRef: {0}", progressRef.Path());
        const LessonProgressRecord record = co_await LessonProgressRecord::Read(progressRef);
        for (const QString& levelId : record.CompletedLevelIds()) {
            Log::Info("[ComputeLessonProgress] Completed levelId: {0}", levelId);
        }
        Log::Info("[ComputeLessonProgress] Lesson '{0}' finishedLevels={1}", adminLessonId, record.CompletedCount());

        const float fraction = WonFraction(record.CompletedCount(), levels);
        Log::Info("[ComputeLessonProgress] Progress for lesson '{0}': {1}%", adminLessonId, fraction * completePercent);
        co_return fraction;
    } catch (const Failure& failure) {
        Log::Error("[ComputeLessonProgress] Error for lesson {0}: {1}", adminLessonId, failure.what());
        co_return 0;
    }
}

Task<float> LessonPercent(Player player, DocumentSnapshot entry) {
    if (entry.AllFields().isEmpty()) {
        Log::Warning("[UpdateChapterProgress] lessonDict is null, skipping lesson.");
        co_return 0;
    }
    // Comes after the test for an entry without fields, so that such an entry counts as 0 and is
    // not taken for a lesson without levels. A lesson without levels counts as complete, as no win
    // could ever raise it.
    if (LessonContentEntry{entry}.Levels().isEmpty()) {
        Log::Warning("[UpdateChapterProgress] Lesson {0} has 0 levels, marking as complete (100%).", entry.Id());
        co_return completePercent;
    }
    const float percent = completePercent * co_await ComputeLessonProgress(player, entry.Id());
    Log::Info("[UpdateChapterProgress] Lesson '{0}' progress: {1}%", entry.Id(), percent);
    co_return percent;
}

// Each test and each lesson adds up to `completePercent` to the total. With the pretest done,
// lessons at 100, 50 and 0 percent and no posttest, the total is 250. `ChapterPercentOf` gets it
// with the count of lessons alone, 3, which leaves out the two tests.
Task<float> ChapterPercent(Player player, QString globalChapterId) {
    const QuerySnapshot lessons = co_await Paths::LessonContent(player.ChapterContent()).Get();
    Log::Info("[UpdateChapterProgress] Found {0} lessons in chapter-content/{1}/lessons", lessons.Count(),
              player.chapterId);

    const bool pretestDone = co_await CheckTestDone(player, globalChapterId, "pretest");
    Log::Info("[UpdateChapterProgress] Pretest done: {0}", pretestDone);
    float total = pretestDone ? completePercent : 0;
    for (const DocumentSnapshot& entry : lessons) total += co_await LessonPercent(player, entry);
    const bool posttestDone = co_await CheckTestDone(player, globalChapterId, "posttest");
    Log::Info("[UpdateChapterProgress] Posttest done: {0}", posttestDone);
    if (posttestDone) total += completePercent;

    const float progress = ChapterPercentOf(total, lessons.Count());
    Log::Info("[UpdateChapterProgress] Computed chapterProgress: {0}% (totalProgress={1}, lessons={2})", progress,
              total, lessons.Count());
    co_return progress;
}

Task<> RaiseProgress(Player player, float progress) {
    const float stored = ChapterProgressRecord{co_await player.ChapterProgress().Get()}.Progress().value_or(0);
    // A chapter without stored progress reads as 0, so the second condition lets a first result of
    // 0 be written too. Otherwise an equal value is skipped: 40 over 40 writes nothing.
    if (progress > stored || (progress == 0 && stored == 0)) {
        co_await player.ChapterProgress().Merge(ChapterProgressRecord::FieldsForRaise(progress, player.clock.Now()));
        co_return Log::Info("✅ [UpdateChapterProgress] Progress for chapter {0} updated: {1}%", player.chapterId,
                            progress);
    }
    Log::Info(
        "[UpdateChapterProgress] Progress not updated because new value ({0}%) is not greater than previous ({1}%).",
        progress, stored);
}

}  // namespace

Task<> UpdateChapterProgress(Player player) {
    const QString ids = Format("classId='{0}', adminId='{1}', chapterId='{2}', studentId='{3}'", player.classId,
                               player.adminId, player.chapterId, player.uid);
    Log::Info("[UpdateChapterProgress] Starting update for {0}", ids);
    // `QString()` compares equal to an empty text as well as to a null one, so one look-up finds
    // either kind of missing id.
    if (QStringList{player.classId, player.adminId, player.chapterId, player.uid}.contains(QString())) {
        co_return Log::Error("[UpdateChapterProgress] Missing data: {0}", ids);
    }
    try {
        const ChapterContentEntry entry{co_await player.ChapterContent().Get()};
        if (!entry.snapshot.Exists()) co_return Log::Warning("⚠ Chapter content not found for {0}", player.chapterId);
        Log::Info("[UpdateChapterProgress] Loaded chapter-content for {0}", player.chapterId);
        // The whole percentage is worked out before `RaiseProgress` reads the stored one, which
        // keeps the time between that read and the write short.
        co_await RaiseProgress(player, co_await ChapterPercent(player, entry.GlobalChapterId()));
    } catch (const Failure& failure) {
        Log::Error("❌ [UpdateChapterProgress] Failed to update progress: {0}", failure.what());
    }
}
