#include "app_support/QuestionRecords.h"
#include "play/PlayFixture.h"

using testing::ElementsAre;

using Levels = PlayFixture;

// Code reads from left to right whatever script its string literals are in, and a line of prose keeps its own
// direction. `DrawnLines` writes a run of right-to-left letters in its reading order, so a literal in its place reads
// as it is written.

TEST_F(Levels, AHebrewLiteralTurnsNeitherTheSentenceNorItsWords) {
    const QString sentence = "_____ << \"שלום עולם\";\nstd::cout << _____;";
    server.Set("questions/hello-4",
               Debugging(sentence, Array{"std::cout", "\"סכום:\"", "'ש'"}, Array{"std::cout", "\"סכום:\""}));
    OpenLevel(3);

    EXPECT_THAT(DrawnSentenceRows(), ElementsAre("@ << \"שלום עולם\";", "std::cout << @ ;"));
    EXPECT_THAT(DrawnLines("dragDropQuestion"), ElementsAre("_____ << \"שלום עולם\";", "std::cout << _____;"));
    for (const Element& chip : FindAll("wordChip")) {
        EXPECT_THAT(DrawnLines(Label::FirstIn(chip)), ElementsAre(TextOf(chip)));
    }
    Enter(RightAnswer());
    EXPECT_THAT(DrawnSentenceRows(), ElementsAre("std::cout << \"שלום עולם\";", "std::cout << \"סכום:\" ;"));
    EXPECT_EQ(TextOf(FindAll("blank").at(1).Children().at(0)), "\"סכום:\"");
    Review("level-hebrew-code");

    Tap("submitButton");
    EXPECT_TRUE(IsShown("winPanel"));
}

TEST_F(Levels, CodeUnderAHebrewQuestionReadsLeftToRight) {
    const QString question = "מה ידפיס הקוד?\nstruct P { int x = 7; };\nstd::cout << P{}.x;";
    server.Set("questions/hello-1", MultipleChoice(question, Array{"7", "\"שבע\" + 0", "0"}, "7"));
    OpenLevel(0);

    // The question's own line is right to left, so its question mark stands at its left end.
    EXPECT_THAT(DrawnLines("multipleQuestionTxt"),
                ElementsAre("?מה ידפיס הקוד", "struct P { int x = 7; };", "std::cout << P{}.x;"));
    EXPECT_EQ(TextOf("multipleQuestionTxt"), question);
    for (const Element& option : FindAll("option")) {
        EXPECT_THAT(DrawnLines(Label::FirstIn(option)), ElementsAre(TextOf(option)));
    }
    Review("level-hebrew-question");

    AnswerRightly();
    EXPECT_TRUE(IsShown("winPanel"));
}

TEST_F(Levels, AHebrewQuestionThatQuotesCodeStaysRightToLeft) {
    server.Set("questions/hello-1", MultipleChoice("מה מתחיל \"main\"?", Array{"main", "ראשי"}, "main"));
    OpenLevel(0);

    EXPECT_THAT(DrawnLines("multipleQuestionTxt"), ElementsAre("?\"main\" מה מתחיל"));
    EXPECT_EQ(Find("multipleQuestionTxt").Read("effectiveHorizontalAlignment").toInt(), Qt::AlignRight);
}
