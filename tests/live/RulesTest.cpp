/*
 * Checks the rules of a live round as plain functions, without a screen or a server: points for an
 * answer, what counts as a true or false question, and the ranking. Each test feeds in values and
 * compares results, mostly from a table whose rows mark the edges.
 */
#include <gmock/gmock.h>

#include "live/quiz/LiveRules.h"
#include "support/Printers.h"

TEST(LiveRules, PointsFollowTheTimeLeft) {
    const struct {
        float timeLimit, secondsLeft;
        // Points are the share of time left in percent, at least 10 for a right answer. A half
        // goes to the even number: 1 of 8 seconds is 12.5 and gives 12, 3 of 8 is 37.5 and gives
        // 38. A limit of zero or less gives the 10.
        int points;
    } cases[] = {{20, 20, 100}, {20, 13.26F, 66}, {20, 1.2F, 10}, {8, 2.5F, 31}, {16, 4.1F, 26},
                 {8, 1, 12},    {8, 3, 38},       {0, 0, 10},     {-5, 0, 10}};
    for (const auto& [timeLimit, secondsLeft, points] : cases) {
        EXPECT_EQ(PointsFor(true, secondsLeft, timeLimit), points) << secondsLeft << " of " << timeLimit;
        EXPECT_EQ(PointsFor(false, secondsLeft, timeLimit), 0);
    }
}

TEST(LiveRules, OnlyTrueAndFalseOrNoChoicesMakeATrueFalseQuestion) {
    for (const QStringList& choices :
         {QStringList(), {"Yes", "No"}, {"True", "True"}, {"True"}, {"True", "False", "Maybe"}}) {
        EXPECT_FALSE(IsTrueFalse({.choices = choices})) << choices.join(u',');
    }

    const struct {
        std::optional<QStringList> choices;
        int correctAnswer;
        int indexOfTrue;
        bool isTrueCorrect;
    } cases[] = {{std::nullopt, 0, 0, true},
                 {std::nullopt, 1, 0, false},
                 {QStringList{"true", "FALSE"}, 0, 0, true},
                 {QStringList{"False", "TRUE"}, 0, 1, false},
                 {QStringList{"False", "True"}, 1, 1, true},
                 {QStringList{"False", "True"}, 7, 1, false}};
    // True is right only if its own index equals the correct answer, so the 7 in the last row
    // gives false.
    for (int row = 1; const auto& [choices, correctAnswer, indexOfTrue, isTrueCorrect] : cases) {
        SCOPED_TRACE(Format("row {0}", row++));
        const Live::Question question{.choices = choices, .correctAnswer = correctAnswer};
        EXPECT_TRUE(IsTrueFalse(question));
        EXPECT_EQ(StoredIndexOf(question, true), indexOfTrue);
        EXPECT_EQ(StoredIndexOf(question, false), 1 - indexOfTrue);
        EXPECT_EQ(IsTrueCorrect(question), isTrueCorrect);
    }
}

TEST(LiveRules, EqualScoresKeepTheirOrderAndGetRanksOfTheirOwn) {
    // Al and Cy both have 30: Al was listed first and is second, Cy third.
    const QList<PlayerScore> ranking = RankingOf({{"a", "Al", 30}, {"b", "Bo", 50}, {"c", "Cy", 30}});

    ASSERT_EQ(ranking.size(), 3);
    EXPECT_EQ(ranking[0].ToFields(), (Fields{{"uid", "b"}, {"displayName", "Bo"}, {"score", 50}, {"rank", 1}}));
    EXPECT_EQ(ranking[1].uid, "a");
    EXPECT_EQ(PlayerScore::FromFields(ranking[2].ToFields()).rank, 3);
}
