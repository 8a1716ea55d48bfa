/*
 * Checks that chapters and lessons stand in the order of the numbers in their ids, and that the
 * post-test check walks through the lessons in that same order. SetUp fills the course up to
 * twelve chapters and eleven lessons before signing in, so that the first load already sees them
 * all. The sample's own three chapters and two lessons keep their titles and come first.
 */
#include "app_support/CourseTest.h"
#include "engine/elements/ScrollView.h"

using testing::ElementsAreArray;

namespace {

/// The sample course numbered past ten, as a teacher numbers it: chapters unit-1 to unit-12, and in unit-1 the lessons
/// lesson-1 to lesson-11, whose ids sort otherwise as 1, 10, 11, 2, ...
class CourseOrder : public CourseTest {
protected:
    void SetUp() override {
        QMap<QString, Fields> records;
        for (int number = 4; number <= 12; ++number) {
            records[Format("{0}/unit-{1}", coursePath, number)] = {{"chapterID", Format("chapter-{0}", number)}};
            records[Format("chapters/chapter-{0}", number)] = {{"chapterTitle", Format("Chapter {0}", number)}};
        }
        for (int number = 3; number <= 11; ++number) {
            // The teacher's entry under lesson-N names the lesson more-N, whose title is stored
            // apart below. One level is enough, since the tests store a single win for it.
            records[Format("{0}/unit-1/lessons/lesson-{1}", coursePath, number)] = {
                {"lessonID", Format("more-{0}", number)}, {"levels", Array{"hello-1"}}};
            records[Format("chapters/first-steps/lessons/more-{0}", number)] = {
                {"lessonTitle", Format("Lesson {0}", number)}};
        }
        server.Import(records);
        SignIn();
    }

    // The eleven lesson titles in the expected order, with `mark` put after each: " (locked)" or
    // nothing.
    [[nodiscard]] static QStringList Lessons(const QString& mark) {
        QStringList lessons{"Hello, C++!" + mark, "Printing and comments" + mark};
        for (int number = 3; number <= 11; ++number) lessons << Format("Lesson {0}", number) + mark;
        return lessons;
    }
};

TEST_F(CourseOrder, ChaptersAndLessonsStandAsNumbered) {
    QStringList chapters{"First Steps", "Variables and Maths", "Decisions and Loops"};
    for (int number = 4; number <= 12; ++number) chapters << Format("Chapter {0}", number);

    Open(SceneName::game);
    EXPECT_THAT(TextsOf("chapterCard"), ElementsAreArray(chapters));
    ScrollIntoView(FindAll("chapterCard").back());
    Review("order-hub-end");
    Tap("topicsTab");
    EXPECT_THAT(TextsOf("chapterCard"), ElementsAreArray(chapters));

    TapText("First Steps");
    EXPECT_THAT(Cards(),
                ElementsAreArray(QStringList{"Pre-test"} + Lessons(" (locked)") + QStringList{"Post-test (locked)"}));
    ScrollIntoView(FindAll("lessonCard").back());
    Review("order-chapter-end");
}

// The post-test waits for a won level in every lesson, and the check goes through them in the same order.
TEST_F(CourseOrder, ThePostTestWaitsForTheFirstLessonWithoutAWin) {
    StoreResult("first-steps", "pretest");
    StoreWins("unit-1", "hello", 1);
    // Leaves two lessons without a win: `output`, which is lesson-2, and more-10. Sorted as text,
    // lesson-10 would come before lesson-2 and the check would stop at more-10 first.
    for (int number = 3; number <= 11; ++number) {
        if (number != 10) StoreWins("unit-1", Format("more-{0}", number), 1);
    }
    OpenChapter("First Steps");
    EXPECT_THAT(Cards(), ElementsAreArray(QStringList{"Pre-test"} + Lessons("") + QStringList{"Post-test (locked)"}));
    EXPECT_TRUE(log.Contains("[HasCompletedLevelsInAllLessons] No progress found for lesson output"));
    // The check stops at the first lesson without a win, so later ones are not even looked at.
    EXPECT_FALSE(log.Contains("Checking Lesson more-10"));

    StoreWins("unit-1", "output", 1);
    // Without this, lines of the first check could answer for the second.
    log.Clear();
    OpenChapter("First Steps");
    EXPECT_TRUE(log.Contains("[HasCompletedLevelsInAllLessons] No progress found for lesson more-10"));
    EXPECT_FALSE(log.Contains("Checking Lesson more-11"));

    // Fills the last gap; now all eleven lessons have a win.
    StoreWins("unit-1", "more-10", 1);
    OpenChapter("First Steps");
    EXPECT_EQ(Cards().back(), "Post-test");
}

}  // namespace
