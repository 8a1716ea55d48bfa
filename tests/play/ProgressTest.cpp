/*
 * Plays levels of "hello" and checks the chapter progress on the server, which is the mean of the
 * pretest, each lesson and the post-test, each from 0 to 100.
 */
#include "play/PlayFixture.h"

using testing::ElementsAre;

using WinProgress = PlayFixture;

TEST_F(WinProgress, AFirstWinCountsAtOnceAndAReplayAddsNothing) {
    StoreResult("first-steps", "pretest");
    StoreResult("unit-1", "posttest");  // Under the admin chapter id, so it does not count.
    OpenLevel(0);
    AnswerRightly();
    // The pretest gives 100 and one win of four levels 25, while the other lesson and the
    // post-test give 0.
    EXPECT_EQ(StoredProgress(), (100 + 25) / 4.0);

    OpenLevel(0);
    AnswerWrongly();
    AnswerRightly();
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3"));
    EXPECT_TRUE(log.Contains("Progress not updated because new value (31.25%) is not greater than previous (31.25%)."));
    // The replay still pays, at two lives: 20 + 17 coins and 50 + 42 XP.
    EXPECT_EQ(StoredBalances(), "37/92");
}

TEST_F(WinProgress, NeverGoesDown) {
    // The win alone works out to 25 / 4 = 6.25, below the stored 40.
    server.Set(StudentPath("chapterProgress/unit-1"), {{"progress", 40.0}});
    OpenLevel(0);
    AnswerRightly();
    EXPECT_EQ(StoredProgress(), 40);
}

TEST_F(WinProgress, OddLessonsCountAsFullOrAsNothingAndNoneAsMoreThanFull) {
    StoreResult("first-steps", "pretest");
    StoreResult("first-steps", "posttest");
    StoreWins("unit-1", "output", 9);
    const QString lessons = coursePath + "/unit-1/lessons/";
    server.Import({{lessons + "no-levels", {{"lessonID", "reading"}}},
                   {lessons + "no-lesson-id", {{"levels", Array{"hello-1"}}}},
                   {lessons + "no-fields", {}}});
    OpenLevel(0);
    AnswerRightly();
    // Nine wins in "output" are capped at 100. The float divisor matters, because 425 / 7 has no
    // exact value and a double quotient would differ.
    EXPECT_EQ(StoredProgress(), (100 + 25 + 100 + 100 + 0 + 0 + 100) / 7.0F);
    EXPECT_TRUE(log.Contains("[ComputeLessonProgress] Error for lesson no-lesson-id: "));
}

TEST_F(WinProgress, AFailedUpdateKeepsTheWinAndFreesThePanel) {
    server.Merge(coursePath + "/unit-1/lessons/lesson-2", {{"levels", "not a list"}});
    OpenLevel(0);
    AnswerRightly();
    EXPECT_FALSE(server.Get(StudentPath("chapterProgress/unit-1")));
    EXPECT_THAT(StoredWins(), ElementsAre("hello-1:3"));
    EXPECT_TRUE(IsEnabled("winNextLevelButton"));
}
