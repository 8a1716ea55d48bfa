/*
 * Checks the chapter page from the outside: a test changes records on the test server, opens the
 * chapter and reads the cards, texts and log lines that follow. Signing in comes first, in SetUp.
 * Teacher's entries are addressed by their place in the course, such as unit-1, while the chapter
 * itself and its test results go by the global id, first-steps. Much of what is checked is how a
 * missing, odd or broken record shows on the page.
 */
#include "app_support/CourseTest.h"
#include "course/topics/ChapterPage.h"
#include "data/LevelData.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ChapterPages : public CourseTest {
protected:
    void SetUp() override { SignIn(); }

    const QString unit = coursePath + "/unit-1";
};

TEST_F(ChapterPages, LessonsAndThePostTestUnlockByTheStoredRecords) {
    OpenChapter("First Steps");
    EXPECT_EQ(TextOf("topicTitle"), "First Steps");
    EXPECT_EQ(TextOf("topicProgress"), "Completed 0% ");
    EXPECT_THAT(Cards(), ElementsAre("Pre-test", "Hello, C++! (locked)", "Printing and comments (locked)",
                                     "Post-test (locked)"));
    Tap("lessonCard");
    // A locked card can still be tapped, but the tap must not lead into the lesson.
    EXPECT_FALSE(IsShown("actualLessonPanel"));
    Review("chapter-locked");

    StoreResult("unit-1", "pretest");  // Results go by the global id, so this one opens nothing.
    OpenChapter("First Steps");
    EXPECT_THAT(Unlocked("lessonCard"), ElementsAre(false, false));

    StoreResult("first-steps", "pretest");
    // Both lessons now have a progress record, but `output` holds no win, so the lessons open
    // while the post-test stays locked.
    StoreWins("unit-1", "hello", 1);
    StoreWins("unit-1", "output", 0);
    server.Set(StudentPath("chapterProgress/unit-1"), {{"progress", 37.5}});
    OpenChapter("First Steps");
    EXPECT_THAT(Cards(), ElementsAre("Pre-test", "Hello, C++!", "Printing and comments", "Post-test (locked)"));
    EXPECT_EQ(TextOf("topicProgress"), "Completed 37.5% ");
    Review("chapter-open");

    StoreWins("unit-1", "output", 1);
    server.Set(StudentPath("chapterProgress/unit-1"), {{"progress", 120}});
    // The second reload begins before the first has been waited for. The cards must still stand
    // there once, not twice.
    BehaviourOf<ChapterPage>().Reload();
    BehaviourOf<ChapterPage>().Reload();
    Settle();
    EXPECT_THAT(Cards(), ElementsAre("Pre-test", "Hello, C++!", "Printing and comments", "Post-test"));
    EXPECT_EQ(TextOf("topicProgress"), "Completed 120% ");
    // The text repeats the stored 120, while the slider stops at its upper end.
    EXPECT_EQ(Find("chapterProgressSlider").As<Slider>().Value(), 100);
}

TEST_F(ChapterPages, EachTestCardOpensItsOwnOverviewAndStartStartsOnlyTheLast) {
    // Together with the sample's test-1 this gives three pre-test cards: four questions, one
    // question and none. They are tapped below by index, the empty one first.
    server.Set(unit + "/preTest/test-2", {{"items", QStringList{"hello-1"}}});
    server.Set(unit + "/preTest/test-3", {{"items", Array()}});
    OpenChapter("First Steps");
    QList<QStringList> started;
    // Gathers the items of each start. One entry at the end shows that neither the unavailable
    // test nor the overview that was closed again has started anything.
    QObject::connect(&BehaviourOf<TestOverview>(), &TestOverview::startPressed,
                     [&](TestKind, const QString&, const QStringList& items) { started << items; });

    Tap(FindAll("pretestCard").at(2));
    EXPECT_EQ(TextOf("notAvailableHead"), "Pre-test not available");
    EXPECT_EQ(TextOf("notAvailableSub"), "Try again later");
    EXPECT_FALSE(IsShown("testOverviewPanel"));
    Review("test-not-available");
    Tap("closeNotAvailableButton");

    Tap(FindAll("pretestCard").at(0));
    EXPECT_EQ(TextOf("testTitle"), "First Steps Pre-test");
    EXPECT_EQ(TextOf("NumberOfItemsText"), "4 questions");
    Review("test-overview");
    Tap("closeTestButton");

    Tap(FindAll("pretestCard").at(1));
    EXPECT_EQ(TextOf("NumberOfItemsText"), "1 questions");
    Tap("startTestButton");
    EXPECT_THAT(started, ElementsAre(QStringList{"hello-1"}));
}

TEST_F(ChapterPages, MissingRecordsAndFieldsGiveDefaultsOrCostTheirOwnCard) {
    // The chapter's record is still there but has no fields, so defaults fill in. The lesson
    // `output` and the post-test are gone altogether, and so are their cards.
    server.Set("chapters/first-steps", {});
    server.Delete("chapters/first-steps/lessons/output");
    server.Delete(unit + "/postTest");
    OpenChapter("Untitled");

    EXPECT_EQ(TextOf("topicTitle"), "Untitled Chapter");
    EXPECT_EQ(TextOf("topicDesc"), "No description available");
    EXPECT_THAT(Cards(), ElementsAre("Pre-test", "Hello, C++! (locked)"));
    // No card stands for `output`, yet the load did reach the entry that names it: its id is the
    // one left behind.
    EXPECT_EQ(LevelData::levelLessonDocId, "lesson-2");
    EXPECT_THAT(log.Lines(Log::Level::Error), IsEmpty());
}

TEST_F(ChapterPages, ABrokenRecordEndsTheLoadAndKeepsTheCardsBeforeIt) {
    // `cardsLeft` tells how far the load came. A fault in the chapter or its pre-test leaves 0
    // cards, one in the first lesson leaves the pre-test card, and one in the second leaves the
    // pre-test and the first lesson.
    struct Case {
        QString path;
        Fields broken;
        int cardsLeft;
    };
    for (const Case& fault : {Case{unit + "/preTest/test-1", {}, 0},
                              {unit + "/preTest/test-1", {{"items", "hello-1"}}, 0},
                              {"chapters/first-steps", {{"chapterTitle", "First Steps"}, {"chapterDesc", 7}}, 0},
                              {unit + "/lessons/lesson-1", {{"lessonID", 7}}, 1},
                              {unit + "/lessons/lesson-2", {}, 2},
                              {"chapters/first-steps/lessons/output", {}, 2}}) {
        SCOPED_TRACE(fault.path.toStdString());
        // Kept so that the end of the round can put it back; otherwise the faults would pile up
        // and the next count would be wrong.
        const Fields sound = Stored(fault.path);
        server.Set(fault.path, fault.broken);
        // The old app goes before the folder changes. The suffix is added again in each round, so
        // the third one works in a folder ending in "-next-next-next" and shares no cache with the
        // first two.
        app.reset();
        options.dataFolder += "-next";  // A device that has cached nothing.
        SignIn();
        // Drops what signing in has logged, so that the count below covers this one load.
        log.Clear();

        OpenChapter("First Steps");
        EXPECT_EQ(Cards().size(), fault.cardsLeft);
        EXPECT_EQ(log.Count("Error loading lessons: "), 1);
        // The page must still let the student out after a load that failed.
        Tap("backButton");
        EXPECT_TRUE(IsShown("coloredPanel"));
        server.Set(fault.path, sound);
    }
}

// Nothing is compared here: the pictures are for looking at, and the taps fail if a long text
// keeps a card from being found.
TEST_F(ChapterPages, LongTitlesAndDescriptionsWrap) {
    const QString title = "Templates, std::unordered_map<std::string,std::vector<int>> and other long names";
    // 45 characters 14 times over, so 630 in all.
    const QString description = QString("A description that goes on for a good while. ").repeated(14);
    server.Merge("chapters/first-steps", {{"chapterTitle", title}, {"chapterDesc", description}});
    server.Merge("chapters/first-steps/lessons/hello", {{"lessonTitle", title + "!"}, {"lessonDesc", description}});
    // Unlocks the lesson card, which is tapped further down.
    StoreResult("first-steps", "pretest");

    Open(SceneName::game);
    Review("long-hub");
    Open(SceneName::topics);
    Review("long-list");
    TapText(title);
    Review("long-chapter");
    Tap("lessonCard");
    Review("long-lesson");
    Tap("skipButton");
    Review("long-levels");
}

}  // namespace
