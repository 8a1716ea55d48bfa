/*
 * Runs the two background tasks behind the chapter page directly, without opening it: the one that
 * works out a chapter's progress and the one that decides on the post-test. Update returns what
 * the server holds afterwards, not what was computed, so a run that fails shows as an unchanged
 * value. Test results are stored by the chapter's global id and wins by the entry's id.
 */
#include "app_support/CourseTest.h"
#include "course/topics/Access.h"
#include "course/topics/ChapterProgress.h"

namespace {

/// The first chapter has two lessons of four levels.
class Progress : public CourseTest {
protected:
    void SetUp() override {
        SignIn();
        StoreResult("first-steps", "pretest");
    }

    [[nodiscard]] StudentCourse Course() const {
        return StudentCourse::Of(GetServices().store, uid, "cpp-beginners", "sample-teacher");
    }

    /// The progress that the server holds afterwards.
    double Update() {
        Await(GetServices().background.Run(UpdateChapterProgress, device.clock, GetServices().rechecks, Course(),
                                           "unit-1", "first-steps"));
        return Stored(StudentPath("chapterProgress/unit-1"))["progress"].AsDouble();
    }

    bool IsPosttestOpen() {
        // The global id comes before the entry's id here, the other way round than for
        // UpdateChapterProgress. Both are text, so a swap would compile.
        return Await(GetServices().background.Run(CanAccessPosttest, Course(), "first-steps", "unit-1"));
    }

    const QString lessons = coursePath + "/unit-1/lessons";
};

TEST_F(Progress, TheTestsAndEveryLessonWeighTheSameAndAMissingRecordIsCreated) {
    ASSERT_FALSE(server.Get(StudentPath("chapterProgress/unit-1")));
    // Pre-test, two lessons and post-test weigh 25 each. The figures fit a lesson share of (wins +
    // 1) / (levels + 1): 25 + 5 + 5 = 35 without a win, and 25 + 15 + 5 = 45 with two wins in one
    // lesson.
    EXPECT_FLOAT_EQ(Update(), 35);
    EXPECT_EQ(Stored(StudentPath("chapterProgress/unit-1"))["updatedAt"], Value(device.clock.Now()));

    StoreWins("unit-1", "hello", 2);
    EXPECT_FLOAT_EQ(Update(), 45);

    // Nine wins in a lesson of four levels must not lift the total above 100.
    StoreWins("unit-1", "hello", 9);
    StoreWins("unit-1", "output", 4);
    StoreResult("first-steps", "posttest");
    EXPECT_FLOAT_EQ(Update(), 100);
}

TEST_F(Progress, OddLessonsCountAsDoneOrAsNothing) {
    server.Set(lessons + "/lesson-1", {{"lessonID", "hello"}});
    EXPECT_FLOAT_EQ(Update(), 55) << "a lesson without levels is complete";

    server.Set(lessons + "/lesson-2", {{"levels", QStringList{"output-1"}}});
    EXPECT_FLOAT_EQ(Update(), 50) << "a lesson without an id counts nothing, and the value may go down";

    // Levels that are no list make the update fail: the stored 50 stays, and the log tells why.
    server.Set(lessons + "/lesson-1", {{"lessonID", "hello"}, {"levels", "many"}});
    EXPECT_FLOAT_EQ(Update(), 50);
    EXPECT_TRUE(log.Contains("❌ Failed to update progress: "));

    server.Delete(coursePath + "/unit-1");
    // A value that no update here would give, so finding it again shows that nothing was written.
    server.Set(StudentPath("chapterProgress/unit-1"), {{"progress", 12}});
    EXPECT_FLOAT_EQ(Update(), 12);
    EXPECT_TRUE(log.Contains("⚠ Chapter content not found for unit-1"));

    server.Set(coursePath + "/unit-1", {{"chapterID", "first-steps"}});
    EXPECT_FLOAT_EQ(Update(), 50) << "without lessons the pre-test is half of the chapter";
}

TEST_F(Progress, ThePostTestSkipsALessonWithAnEmptyIdAndStaysLockedOnABrokenOne) {
    // The lesson `output` has no win yet and holds the post-test back.
    StoreWins("unit-1", "hello", 1);
    EXPECT_FALSE(IsPosttestOpen());

    server.Set(lessons + "/lesson-2", {{"lessonID", ""}});
    EXPECT_TRUE(IsPosttestOpen());

    // A missing id, unlike an empty one, is an error, and an error keeps the test locked.
    server.Set(lessons + "/lesson-2", {});
    EXPECT_FALSE(IsPosttestOpen());
    EXPECT_TRUE(log.Contains("Error checking lesson completion: "));

    // Without lessons the pre-test result alone opens the post-test, until that is deleted too.
    server.Delete(lessons);
    EXPECT_TRUE(IsPosttestOpen());
    server.Delete(StudentPath("testHistory"));
    EXPECT_FALSE(IsPosttestOpen());
}

}  // namespace
