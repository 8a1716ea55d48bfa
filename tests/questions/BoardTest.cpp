/*
 * Plays questions of all four kinds on the board by tapping and dragging, and checks verdicts,
 * colours, order and layout. Each test presents a record through the fixture, answers it, and
 * looks at the list of verdicts or at the elements shown. The same record can behave differently
 * as part of a level or of a test, so several cases run in both modes. The records declared first
 * are shared and are not changed by the tests.
 */
#include "questions/BoardFixture.h"
#include "server_support/TestServer.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

namespace {

using Presenting = BoardFixture;

// The options include a pair that differs only in case, a text that looks like markup and a
// number.
const Fields choice = MultipleChoice("#include <iostream>\n\nint main() {\n    std::cout << \"Good\";\n}",
                                     Array{"Good", "good", "<b>a != b</b>", 42}, "Good");
const Fields pairs = Matching(Array{"#include", "std::cout", "return 0;"},
                              Array{"Brings in a library", "Prints to the screen", "Ends the program"});
// The bank holds three words more than the sentence needs, so the right words have to be picked
// from it.
const Fields sentence = Debugging("int _____ () { std::cout << \"Hello!\"; _____ 0; }",
                                  Array{"include", "main", "return", "start", "stop"}, Array{"main", "return"});

TEST_F(Presenting, EveryKindIsJudgedOnceAnAttemptAndOnlyWhenComplete) {
    for (const Fields& record : {choice, TrueOrFalse(true), pairs, sentence}) {
        SCOPED_TRACE(record["questionType"]);
        verdicts.clear();
        Present(record);
        // All but the last part of the answer is entered. Where the answer has a single part, that
        // means nothing at all.
        Enter(RightAnswer().mid(0, RightAnswer().size() - 1));
        Tap("submitButton");
        EXPECT_THAT(verdicts, ElementsAre());

        AnswerWrongly();
        // However often it is pressed, one attempt gives one verdict, so everything up to the
        // reset adds a single false.
        Tap("submitButton");
        Board().ResetAttempt();
        Settle();
        Tap("submitButton");
        EXPECT_THAT(verdicts, ElementsAre(false)) << "the reset leaves nothing to submit";

        // AnswerRightly also submits, so the second verdict arrives without another tap.
        AnswerRightly();
        EXPECT_THAT(verdicts, ElementsAre(false, true));
        EXPECT_EQ(FindAll("submitButton").size(), 1);
        Review("question-" + record["questionType"].AsText());
    }
}

TEST_F(Presenting, EverySampleQuestionCanBeWon) {
    TestServer server;
    server.ImportFile(TAVIMO_SOURCE_DIR "/sample/class.json");
    const QMap<QString, Fields> questions = server.List("questions");
    for (const auto& [id, record] : questions.asKeyValueRange()) {
        verdicts.clear();
        Present(record);
        AnswerRightly();
        EXPECT_THAT(verdicts, ElementsAre(true)) << id;
    }
    // Without this, an empty sample would pass, since the loop would check nothing.
    EXPECT_FALSE(questions.isEmpty());
}

TEST_F(Presenting, OnlyTheChosenOptionIsColouredAndASubmittedOneStays) {
    for (const auto& [playedAs, chosen] :
         {std::pair(PlayedAs::Level, QColor(255, 235, 4)), std::pair(PlayedAs::Test, QColor(252, 194, 76))}) {
        SCOPED_TRACE(playedAs == PlayedAs::Level ? "in a level" : "in a test");
        Present(choice, playedAs);
        // Options may come in any order, and the one with tags has to appear literally, not as
        // bold text.
        EXPECT_THAT(TextsOf("option"), UnorderedElementsAre("Good", "good", "<b>a != b</b>", "42"));
        EXPECT_EQ(Find("multipleQuestionTxt").Read("font.family"), "Hack");
        const std::vector<Element> buttons = FindAll("option");
        Tap(buttons[0]);
        Tap(buttons[1]);
        Tap("submitButton");
        // This tap comes after the submit and must change nothing: option 1, the last one tapped
        // before it, keeps the colour.
        Tap(buttons[2]);
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(ColorOf(buttons[index]), index == 1 ? chosen : Qt::white) << "option " << index;
        }
    }
}

TEST_F(Presenting, LevelsShuffleTheBankAndTestsShuffleTrueAndFalse) {
    const auto ordersOf = [&](const Fields& record, PlayedAs playedAs, const QString& name) {
        // A set keeps each order once, so an order that stays fixed over the eight rounds leaves
        // one entry.
        QSet<QString> orders;
        for (int round = 0; round < 8; ++round) {
            Present(record, playedAs);
            orders << TextsOf(name).join(u' ');
        }
        return orders.values();
    };
    EXPECT_THAT(ordersOf(TrueOrFalse("true"), PlayedAs::Level, "option"), ElementsAre("True False"));
    EXPECT_THAT(ordersOf(TrueOrFalse("true"), PlayedAs::Test, "option"),
                UnorderedElementsAre("true false", "false true"));
    // In a test the bank keeps the order of the record.
    EXPECT_THAT(ordersOf(sentence, PlayedAs::Test, "wordChip"), ElementsAre("include main return start stop"));
    // Five words have 120 orders, so eight rounds may repeat a few and still give more than four.
    EXPECT_GT(ordersOf(sentence, PlayedAs::Level, "wordChip").size(), 4);
}

TEST_F(Presenting, EveryRowOffersAllAnswersInOneOrderAndIsLockedBySubmit) {
    Present(Matching(Array{"A", "B"}, Array{"a", "b", "spare"}));
    const std::vector<Element> lists = FindAll("matching-dropdown");
    const QStringList offered = lists[0].Read("model").toStringList();
    // The first entry is a prompt and no answer, so the answers start at index 1.
    EXPECT_EQ(offered[0], "Select Answer");
    EXPECT_THAT(offered.mid(1), UnorderedElementsAre("a", "b", "spare"));
    EXPECT_EQ(lists[1].Read("model").toStringList(), offered);

    Tap(lists[1]);
    Press(Qt::Key_Escape);
    EXPECT_FALSE(lists[1].Read("down").toBool()) << "Escape closes the list of answers";

    Answer({"a", "b"});
    EXPECT_THAT(verdicts, ElementsAre(true));
    EXPECT_FALSE(IsEnabled(lists[0]));
}

TEST_F(Presenting, LongTextsWrapAndNothingIsCutShort) {
    const QString prose = QString("A rather long answer that goes on for a while. ").repeated(3);
    // It has no space at which a line could break.
    const QString word = "std::chrono::duration_cast<std::chrono::milliseconds>";
    Present(MultipleChoice(prose, Array{prose, "Short"}, prose));
    Review("long-options");
    Present(Matching(Array{prose, "x"}, Array{prose, word}));
    Enter(RightAnswer());
    Review("long-pairs");
    Present(Debugging("auto " + word + " = @;", Array{word, "x"}, word));
    Enter(RightAnswer());
    Review("long-words");
}

TEST_F(Presenting, ASentenceKeepsItsLineBreaksAndIndentation) {
    Present(Debugging("if (a) {\n    @ b;\n\n}", Array{"return"}, "return"));
    // The parent is measured because positions within the sentence belong to the token's item, not
    // to the text inside it.
    const QQuickItem* first = FindText("if").Parent();
    const QQuickItem* blank = Find("blank");
    const QQuickItem* last = FindText("}").Parent();
    // Half the width of "if" serves as the width of one character, which works because code is
    // shown in a fixed-width font. Four spaces of indentation then place the blank at four times
    // that width, give or take 2.
    const double character = FindText("if").As<Label>().PreferredWidth() / 2;
    EXPECT_NEAR(blank->x(), 4 * character, 2);
    EXPECT_GE(blank->y(), first->height());
    EXPECT_EQ(last->x(), 0);
    // The empty line between them takes up height too, so the brace is at least two rows below the
    // blank.
    EXPECT_GE(last->y(), blank->y() + 2 * blank->height());
}

TEST_F(Presenting, OnASmallPhoneEveryChipReachesEveryBlank) {
    Array bank;
    for (int number = 0; number < 12; ++number) bank << Format("word{0}", number);
    // The blank's position is measured from the top of the scroll area. A negative value means
    // that it has been scrolled out above.
    const auto inSight = [&](const Element& blank) {
        return blank.Item()->mapToItem(Find("questionScroll"), QPointF()).y() >= 0;
    };

    Present(Debugging("int @ = @;", bank, Array{"word11", "word10"}), PlayedAs::Test);
    ScrollIntoView(FindAll("wordChip").back());
    EXPECT_TRUE(inSight(Find("blank"))) << "a short sentence stays in view";
    AnswerRightly();

    // Twelve lines separate the two blanks, so the first cannot stay in view while the last chip
    // is. Answering then depends on scrolling during the drag.
    Present(Debugging("@ " + QString("x++;\n").repeated(12) + " @", bank, Array{"word11", "word0"}), PlayedAs::Test);
    ScrollIntoView(FindAll("wordChip").back());
    EXPECT_FALSE(inSight(Find("blank"))) << "a long one is scrolled to with the chip in hand";
    AnswerRightly();
    EXPECT_THAT(verdicts, ElementsAre(true, true));

    // The drag aims at the second blank after the submit, and "word0" must still be there.
    DragWord("word3", 1);
    EXPECT_THAT(TextsOf("wordChip_Placed"), ElementsAre("word11", "word0")) << "the submitted answer is locked";
}

}  // namespace
