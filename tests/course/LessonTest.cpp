/*
 * Follows a student from the chapter page through a lesson's overview to its list of levels, into
 * a level and back. Locks come from the progress record on the server, which the list reads afresh
 * when it is opened. Start leaves the chosen level in the static fields of LevelData, and the way
 * back is kept in the stored settings, so several tests plant old values there and check that they
 * are replaced or dropped. SetUp stores a pre-test result, without which the lessons would be
 * locked.
 */
#include "app_support/CourseTest.h"
#include "course/topics/LevelList.h"
#include "data/LevelData.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Lessons : public CourseTest {
protected:
    void SetUp() override {
        SignIn();
        StoreResult("first-steps", "pretest");
    }

    // The teacher's entry for the lesson, which lists its levels; title and slides are stored
    // apart, under chapters/first-steps/lessons/hello.
    const QString helloEntry = coursePath + "/unit-1/lessons/lesson-1";
};

TEST_F(Lessons, EachWinUnlocksTheNextLevel) {
    const QString progress = StudentPath("chapterProgress/unit-1/lessonProgress/hello");
    OpenChapter("First Steps");
    TapText("Hello, C++!");
    EXPECT_EQ(TextOf("overviewChapterTitle"), "First Steps");
    EXPECT_EQ(TextOf("overviewLessonTitle"), "Hello, C++!");
    Review("lesson-overview");
    Tap("skipButton");
    EXPECT_EQ(TextOf("levelsLessonTitle"), "Hello, C++!");
    EXPECT_THAT(Unlocked("levelButton"), ElementsAre(true, false, false, false));

    // Progress records with the locks they must give. The first level is open without any win, and
    // a won level opens the next: wins in two levels open three.
    const std::pair<Fields, QList<bool>> cases[] = {
        {{}, {true, false, false, false}},
        {{{"completedLevels", nullptr}}, {true, false, false, false}},
        {{{"completedLevels", "all"}}, {true, false}},  // The list ends at the check that fails.
        {{{"completedLevels", Array{1, 1}}}, {true, true, true, false}},
    };
    for (const auto& [record, expected] : cases) {
        SCOPED_TRACE(Value(record));
        server.Set(progress, record);
        // Leaves the list and opens it again, since the new record is read on opening.
        Tap("backButton");
        OpenLevels("Hello, C++!");
        EXPECT_EQ(Unlocked("levelButton"), expected);
    }
    EXPECT_EQ(log.Count("Error loading levels: "), 1);
    Review("levels");

    // The last record leaves level 4 locked, so its button must do nothing.
    TapText("4");
    EXPECT_FALSE(IsShown("levelOverview"));
    TapText("3");
    EXPECT_EQ(TextOf("levelOverviewTitle"), "Level 3");
    Review("level-overview");
}

TEST_F(Lessons, StartHandsOverTheLevelWhoseOverviewWasOpenedLast) {
    StoreWins("unit-1", "hello", 2);
    // The level without a question loses its button, but the others keep their numbers.
    server.Delete("questions/hello-2");
    OpenChapter("First Steps");
    OpenLevels("Hello, C++!");
    EXPECT_THAT(TextsOf("levelButton"), ElementsAre("Level 1", "Level 3", "Level 4"));
    TapText("1");
    Tap("closeLevelButton");
    TapText("3");
    // Start has to overwrite both; the ids checked below would show it if it did not.
    LevelData::levelChapterId = LevelData::levelLessonId = "left over from another visit";
    // The fields are read as soon as the tap returns, before the next scene is waited for.
    TapWithoutWaiting("startLevelButton");

    EXPECT_EQ(LevelData::levelDocRef.Path(), helloEntry);
    EXPECT_EQ(LevelData::questionRef.Path(), "questions/hello-3");
    // Counted from 0 in the lesson's full list, so level 3 is 2 although hello-2 is missing.
    EXPECT_EQ(LevelData::questionIndex, 2);
    EXPECT_THAT(
        (QStringList{LevelData::questionType, LevelData::AdminId, LevelData::ClassCode, LevelData::ClassesDocId,
                     LevelData::levelChapterId, LevelData::levelLessonId, LevelData::levelLessonTitle}),
        ElementsAre("matchingType", "sample-teacher", "TAVIMO1", "cpp-beginners", "unit-1", "hello", "Hello, C++!"));
}

TEST_F(Lessons, ANewerLevelListReplacesOneThatIsStillLoading) {
    OpenChapter("First Steps");
    const CourseEntries lessons = Paths::LessonContent(
        Paths::ChapterContent(AccountStore(GetServices().store), "sample-teacher").Document("unit-1"));
    // The second load begins while the first is still under way. Eight buttons would mean that
    // both had filled the list.
    BehaviourOf<LevelList>().LoadLevelsData("First", lessons.Document("lesson-1"));
    BehaviourOf<LevelList>().LoadLevelsData("Second", lessons.Document("lesson-2"));
    Settle();
    EXPECT_THAT(TextsOf("levelButton"), ElementsAre("Level 1", "Level 2", "Level 3", "Level 4"));
    TapText("1");
    TapWithoutWaiting("startLevelButton");
    // Both lessons have levels 1 to 4, so the texts alone cannot tell them apart; the question's
    // id can.
    EXPECT_EQ(LevelData::questionRef.Id(), "output-1");
}

TEST_F(Lessons, ALessonThatFailsToLoadNeverLeadsIntoThePreviousOne) {
    // A slide that is null makes the lesson fail to load. The lesson opened just before it must
    // not take its place.
    server.Merge("chapters/first-steps/lessons/output", {{"slides", Fields{{"1", nullptr}}}});
    OpenChapter("First Steps");
    OpenLevels("Hello, C++!");
    Tap("backButton");

    TapText("Printing and comments");
    EXPECT_TRUE(log.Contains("Error loading lesson: "));
    // Neither button may lead on: the panel stays, and the levels of "Hello, C++!" do not come up.
    Tap("startLessonButton");
    Tap("skipButton");
    EXPECT_EQ(CurrentScene(), SceneName::topics);
    EXPECT_TRUE(IsShown("actualLessonPanel"));
    Tap("closeLessonButton");

    // A lesson that loads, but has neither slides nor levels.
    server.Set("chapters/first-steps/lessons/output", {{"lessonTitle", "Printing and comments"}});
    server.Set(coursePath + "/unit-1/lessons/lesson-2", {{"lessonID", "output"}});
    TapText("Printing and comments");
    EXPECT_EQ(TextOf("overviewLessonDesc"), "No description");
    Tap("startLessonButton");
    EXPECT_TRUE(log.Contains("No slides found for this lesson."));
    Tap("skipButton");
    EXPECT_TRUE(IsShown("viewLevelsPanel"));
    EXPECT_THAT(FindAll("levelButton"), IsEmpty());
}

TEST_F(Lessons, TheWayBackFromALevelOpensItsListWithFreshLocksAndThenItsChapter) {
    StoreResult("variables", "pretest");
    for (const char* scene : {SceneName::topics, SceneName::game}) {
        SCOPED_TRACE(scene);
        // Takes back the win that the round before has stored, so that both rounds start from the
        // same locks.
        StoreWins("unit-2", "arithmetic", 0);
        Open(scene);
        TapText("Variables and Maths");
        OpenLevels("Maths and input");
        StartLevel(1);
        ASSERT_EQ(CurrentScene(), SceneName::playLevel);
        // Stored while the level is open. The list can show level 2 unlocked only if it reads the
        // progress again on the way back.
        StoreWins("unit-2", "arithmetic", 1);
        Tap("backButton");

        ASSERT_TRUE(IsShown("viewLevelsPanel"));
        EXPECT_EQ(TextOf("levelsLessonTitle"), "Maths and input");
        EXPECT_THAT(Unlocked("levelButton"), ElementsAre(true, true, false, false));
        // The list was reached from a level this time, yet Back must still find its chapter.
        Tap("backButton");
        EXPECT_EQ(TextOf("topicTitle"), "Variables and Maths");
        EXPECT_THAT(Unlocked("lessonCard"), ElementsAre(true, true));
        // The keys serve one return. Left in place, they would open the list again on a later
        // visit.
        for (const char* key : {"ShouldLoadLevelsOnStart", "BackToLevels_LessonTitle", "BackToLevels_AdminId"}) {
            EXPECT_FALSE(GetServices().settings.HasKey(key)) << key;
        }
    }
}

TEST_F(Lessons, AWayBackThatNamesNoKnownLessonOpensTheScreenAsUsual) {
    StoredSettings& settings = GetServices().settings;
    // The teacher's id is there, so what fails below is the title.
    settings.SetString("BackToLevels_AdminId", "sample-teacher");
    for (const char* title : {"", "A lesson of an earlier run"}) {
        SCOPED_TRACE(Format("title \"{0}\"", title));
        // Set in each round, because opening the scene removes it.
        settings.SetInt("ShouldLoadLevelsOnStart", 1);
        settings.SetString("BackToLevels_LessonTitle", title);
        log.Clear();
        Open(SceneName::topics);

        EXPECT_TRUE(IsShown("coloredPanel"));
        EXPECT_TRUE(log.Contains("[TopicsManager] Missing lesson title or admin ID for back navigation"));
        // The request is dropped even though it could not be met, while the teacher's id stays.
        EXPECT_FALSE(settings.HasKey("ShouldLoadLevelsOnStart"));
        EXPECT_TRUE(settings.HasKey("BackToLevels_AdminId"));
    }
}

}  // namespace
