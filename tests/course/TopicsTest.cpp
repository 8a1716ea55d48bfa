/*
 * Drives the topics scene, with its chapter list, loading overlay and pull-to-refresh, against a
 * test server whose records are changed before or after the scene opens. Some tests use Open and
 * look at the finished list; others load the scene by hand and run one frame, so that they can
 * step in while the list is still being built. Refreshes run on their own, so those tests wait for
 * the completion line in the log before they look at the screen.
 */
#include "app_support/CourseTest.h"
#include "shell/services/LoadingScreen.h"

using testing::ElementsAre;

namespace {

class Topics : public CourseTest {
protected:
    void SetUp() override { SignIn(); }
};

// Progress is capped and cut off, not rounded: 120 shows as 100% and 35.5 as 35%. A value that is
// no number is logged and shows as 0%. The two units without a usable chapter get no card.
TEST_F(Topics, TheListShowsEachChapterWithItsProgress) {
    server.Set(StudentPath("chapterProgress/unit-1"), {{"progress", 120}});
    server.Set(StudentPath("chapterProgress/unit-2"), {{"progress", 35.5}});
    server.Set(StudentPath("chapterProgress/unit-3"), {{"progress", "most"}});
    server.Set(coursePath + "/unit-4", {{"chapterID", "no-such-chapter"}});
    server.Set(coursePath + "/unit-5", {});
    Open(SceneName::topics);

    EXPECT_EQ(TextOf("playerNameText"), "Ada Lovelace");
    EXPECT_THAT(TextsOf("chapterCard/percent"), ElementsAre("100%", "35%", "0%"));
    EXPECT_TRUE(log.Contains("Error setting topic progress slider for chapter unit-3: "));
    // Five units are listed and three cards made, yet the status says 4, so a unit can count as
    // loaded without having a card.
    EXPECT_EQ(TextOf("loadingStatus"), "Loaded 4/5");
    EXPECT_FALSE(IsShown("loadingPanel"));
    Review("topics-list");
}

TEST_F(Topics, CancelEndsTheListAndKeepsTheCardsMadeSoFar) {
    GetEngine().Scenes().Load(SceneName::topics);
    GetServices().frames.RunFrame();
    // The signal fires as soon as the first card is added to the list, so the cancellation arrives
    // in the middle of the loop, before a second card. It can be connected only after the frame
    // above, when the scene's items exist.
    QObject::connect(Find("topicsContent"), &QQuickItem::childrenChanged, LoadingScreen::Instance,
                     &LoadingScreen::Cancel);
    Settle();

    EXPECT_THAT(TextsOf("chapterCard"), ElementsAre("First Steps"));
    EXPECT_TRUE(log.Contains("Loading cancelled while iterating chapters."));
    // A card made before the cancellation has to work like any other.
    Tap("chapterCard");
    EXPECT_EQ(TextOf("topicTitle"), "First Steps");
}

TEST_F(Topics, LeavingInTheMiddleOfTheLoadTakesTheOverlayAlong) {
    Open(SceneName::topics);
    Tap("chapterCard");
    GetEngine().Scenes().Load(SceneName::topics);
    GetServices().frames.RunFrame();
    // Proves that the overlay was up before the scene is left; otherwise the last check could pass
    // without testing anything.
    ASSERT_TRUE(ProcessEventsUntil([this] { return IsShown("loadingPanel"); }));

    GetEngine().Scenes().Load(SceneName::lessonSlides);
    GetServices().frames.RunFrame();
    Settle();
    EXPECT_FALSE(IsShown("loadingPanel"));
}

TEST_F(Topics, ARefreshShowsANewChapterAndTheNewName) {
    Open(SceneName::topics);
    // Written after the scene has opened, so the new chapter and name can reach the screen only
    // through the refresh.
    server.Set(coursePath + "/unit-4", {{"chapterID", "functions"}});
    server.Set("chapters/functions", {{"chapterTitle", "Functions"}});
    server.Merge(StudentPath(), {{"name", "Ada King"}});

    PullDown("scrollRect", Pointer::Mouse);
    // The refresh goes on after the gesture has ended, and this line marks its end. Checking
    // earlier could still find the old list.
    WaitUntil([this] { return log.Contains("✅ Profile & topics refresh complete!"); });
    EXPECT_EQ(TextsOf("chapterCard").size(), 4);
    EXPECT_EQ(TextsOf("chapterCard").back(), "Functions");
    EXPECT_EQ(TextOf("playerNameText"), "Ada King");
    EXPECT_FALSE(IsShown("refreshIndicator"));
}

// The number 7 in place of a name makes both the name and the topics report an error. The refresh
// still has to reach its end and take down the overlay and the indicator, or the screen would stay
// blocked.
TEST_F(Topics, ARefreshRunsThroughWhenTheStudentsNameIsNoText) {
    Open(SceneName::topics);
    server.Merge(StudentPath(), {{"name", 7}});

    PullDown("scrollRect", Pointer::Mouse);
    WaitUntil([this] { return log.Contains("✅ Profile & topics refresh complete!"); });
    EXPECT_TRUE(log.Contains("Error loading the student's name: "));
    EXPECT_TRUE(log.Contains("Error loading topics: "));
    EXPECT_FALSE(IsShown("loadingPanel"));
    EXPECT_FALSE(IsShown("refreshIndicator"));
}

TEST_F(Topics, AChapterPageFollowsTheTeachersEdits) {
    Open(SceneName::game);
    // This first visit reads the chapter before the teacher's changes, so what it left behind must
    // not hide them later.
    TapText("First Steps");
    server.Merge(coursePath + "/unit-1/preTest/test-1", {{"items", Array{"hello-1", "hello-2"}}});
    server.Set(coursePath + "/unit-1/lessons/lesson-3", {{"lessonID", "input"}});
    server.Set("chapters/first-steps/lessons/input", Stored("chapters/first-steps/lessons/hello"));

    Open(SceneName::topics);
    // No chapter is picked here: the scene comes back on the chapter chosen before.
    Tap("pretestCard");
    EXPECT_TRUE(FindText("2 questions"));

    Open(SceneName::topics);
    PullDown("scrollRect", Pointer::Mouse);
    WaitUntil([this] { return log.Contains("✅ Profile & topics refresh complete!"); });
    // The added lesson makes three, with the two that the chapter already had.
    EXPECT_EQ(FindAll("lessonCard").size(), 3U);
}

}  // namespace
