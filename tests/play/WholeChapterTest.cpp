/*
 * Plays the sample chapter from the pretest through both lessons to the post-test, as a student
 * would, in one test. Mistakes, a lost level and a hint are built in, so that the balances, wins
 * and question lists at the end show each of them. The steps depend on each other: each one opens
 * or pays for what the next one checks.
 */
#include "play/PlayFixture.h"

using testing::ElementsAre;
using testing::IsEmpty;

class WholeChapter : public PlayFixture {
protected:
    void CollectTheBonusAndGoHome() {
        EXPECT_TRUE(IsShown("congratsPanel"));
        Tap("congratsHomeButton");
    }

    /// "testType score/totalScore answers" for each result on the server, the post-tests first.
    QStringList StoredResults() {
        QStringList results;
        for (const Fields& result : server.List(StudentPath("testHistory"))) {
            results << Format("{0} {1}/{2} {3}", result["testType"], result["score"], result["totalScore"],
                              result["questions"].AsArray().size());
        }
        return results;
    }

    /// The questions whose tracking list of that name is not empty. Each must hold Ada once.
    QStringList Tracked(const QString& list) {
        // The map is sorted by question id, so the ids come out in that order, with "post" before
        // "pre".
        QStringList ids;
        const QMap<QString, Fields> questions = server.List("questions");
        for (const auto& [id, question] : questions.asKeyValueRange()) {
            // A question without the list counts like one with an empty list.
            if (question.value(list, Array()).AsArray().isEmpty()) continue;
            EXPECT_EQ(question[list], Value(Array{uid})) << id;
            ids << id;
        }
        return ids;
    }
};

TEST_F(WholeChapter, FromThePretestThroughEveryLevelToAHundredPercent) {
    Open(SceneName::game);
    TapText("First Steps");
    StartTest("pretestCard");
    // The one true or false question is missed on purpose. It costs one of six points and should
    // be the only entry in the incorrect list.
    FinishTest([&] { ShownQuestion().kind == QuestionKind::TrueOrFalse ? AnswerWrongly() : AnswerRightly(); });
    Tap("closeResultButton");

    OpenLevels("Hello, C++!");
    EXPECT_THAT(Unlocked("levelButton"), ElementsAre(true, false, false, false));
    StartLevel(1);
    WinAndGoOn();
    // Three wrong answers use up all lives. The new try starts with full lives, so this level
    // still pays 20 coins and is stored with 3.
    for (int life = 0; life < 3; ++life) AnswerWrongly();
    Tap("loseTryAgainButton");
    WinAndGoOn();
    // The third level costs 10 coins for the hint and one life, so it pays 17 coins and 42 XP.
    Tap("hintButton");
    AnswerWrongly();
    WinAndGoOn();
    WinAndGoOn();
    CollectTheBonusAndGoHome();
    // The last 50 coins are the lesson bonus, which brings no XP.
    EXPECT_EQ(StoredBalances(), Format("{0}/{1}", 20 + 20 - 10 + 17 + 20 + 50, 50 + 50 + 42 + 50));
    // The pretest and this lesson are two of the chapter's four equal parts.
    EXPECT_EQ(TextOf("topicProgress"), "Completed 50% ");
    EXPECT_FALSE(IsEnabled("posttestCard"));

    OpenLevels("Printing and comments");
    StartLevel(1);
    for (int level = 0; level < 4; ++level) WinAndGoOn();
    CollectTheBonusAndGoHome();
    EXPECT_EQ(TextOf("topicProgress"), "Completed 75% ");

    TakeTest("posttestCard");
    EXPECT_EQ(TextOf("topicProgress"), "Completed 100% ");
    EXPECT_EQ(StoredProgress(), 100);
    // The second lesson adds 4 * 20 + 50 coins to 117 and 4 * 50 XP to 192.
    EXPECT_EQ(StoredBalances(), "247/392");
    EXPECT_EQ(LocalBalances(), "247/392");
    EXPECT_THAT(StoredWins("hello"), ElementsAre("hello-1:3", "hello-2:3", "hello-3:2", "hello-4:3"));
    EXPECT_THAT(StoredWins("output"), ElementsAre("output-1:3", "output-2:3", "output-3:3", "output-4:3"));
    EXPECT_THAT(StoredResults(), ElementsAre("posttest 7/7 5", "pretest 5/6 4"));
    EXPECT_THAT(Tracked("testIncorrectList"), ElementsAre("first-steps-pre-2"));
    EXPECT_THAT(Tracked("testCorrectList"),
                ElementsAre("first-steps-post-1", "first-steps-post-2", "first-steps-post-3", "first-steps-post-4",
                            "first-steps-post-5", "first-steps-pre-1", "first-steps-pre-3", "first-steps-pre-4"));
    EXPECT_THAT(log.Lines(Log::Level::Error), IsEmpty());
}
