/*
 * Tests the rules behind the questions without a screen: which records can be played, how answers
 * are judged, how sentences are split into words and blanks, and how lists are shuffled. Records
 * are parsed for a level or for a test, because the two differ in what they accept and how they
 * score. Expected sentences are written as lists of tokens, each with its blank flag, its
 * remaining text, the tab or line break that ended it, and its reading direction.
 */
#include "course/questions/Shuffles.h"
#include "course/words/LooksLikeCode.h"
#include "course/words/Sentence.h"
#include "questions/BoardFixture.h"

namespace {

// Just UnanswerableQuestion means no. Another exception passes through and fails the test.
bool CanBePlayed(const Fields& record, PlayedAs playedAs) {
    try {
        std::ignore = Question::Parse(record, playedAs);
        return true;
    } catch (const UnanswerableQuestion&) {
        return false;
    }
}

TEST(Question, TellsWhatCannotBeAnswered) {
    const LogCapture log;
    const Array two{"a", "b"};
    // A level refuses a question that could not be won, such as one whose answer "c" is not in the
    // bank or one with three items for two answers. A test still takes these. Both refuse a record
    // with nothing to choose from, and a sentence without a blank: four bare underscores are no
    // marker.
    const struct {
        Fields record;
        bool asLevel;
        bool asTest;
    } cases[] = {
        {{}, false, false},
        {{{"questionType", "MultipleChoice"}, {"choices", two}, {"answer", "a"}}, false, false},
        {MultipleChoice({}, two, "a"), true, true},
        {MultipleChoice("?", two, {}), false, true},
        {MultipleChoice("?", "a, b", "a"), false, false},
        {MultipleChoice("?", Array(), "a"), false, false},
        {MultipleChoice("?", two, "A"), false, true},
        {TrueOrFalse("maybe"), false, true},
        {TrueOrFalse("FALSE"), true, true},
        {Matching("A", two), false, false},
        {Matching(Array(), two), false, false},
        {Matching(two, Array()), false, false},
        {Matching(Array{"A", "B", "C"}, two), false, true},
        {Debugging("x = @;", two, "a"), true, true},
        {Debugging("x = @;", two, Array{"A", "spare"}), true, true},
        {Debugging("x = @;", two, "c"), false, true},
        {Debugging("x = ____;", two, "a"), false, false},
        {Debugging("x = @;", two, 1), false, false},
        {Debugging("x = @;", {}, "a"), false, false},
    };
    for (const auto& [record, asLevel, asTest] : cases) {
        EXPECT_EQ(CanBePlayed(record, PlayedAs::Level), asLevel) << Value(record);
        EXPECT_EQ(CanBePlayed(record, PlayedAs::Test), asTest) << Value(record);
    }
}

TEST(Question, OnlyTrueOrFalseIgnoresCaseAndOnlyLevelsTakeAnAnswerThatIsNoText) {
    const auto isRight = [](const Fields& record, PlayedAs playedAs, const QString& chosen) {
        return JudgeOption(Question::Parse(record, playedAs), chosen).isCorrect;
    };
    EXPECT_FALSE(isRight(MultipleChoice("?", Array{"main", "Main"}, "main"), PlayedAs::Level, "Main"));
    EXPECT_TRUE(isRight(TrueOrFalse("True"), PlayedAs::Test, "true"));
    EXPECT_TRUE(isRight(TrueOrFalse(true), PlayedAs::Level, "True"));
    EXPECT_TRUE(isRight(MultipleChoice("?", Array{1, 2}, 2), PlayedAs::Level, "2"));
    // The number 2 is turned into text for a level but matches nothing in a test.
    EXPECT_FALSE(isRight(MultipleChoice("?", Array{1, 2}, 2), PlayedAs::Test, "2"));
}

TEST(Question, PairsScoreOneByOneAndASpareAnswerCountsOnlyInTests) {
    const Question question = Question::Parse(Matching(Array{"A", "B"}, Array{"a", "b", "c"}), PlayedAs::Test);
    // The worth counts the answers offered, here a, b and the spare c, not the two items.
    EXPECT_EQ(PointsWorth(question), 3);
    EXPECT_EQ(JudgePairs(question, {"a", "B"}, PlayedAs::Test).points, 1);
    // Both items are matched, which gives 2 of 3 points. That is short of full marks in a test but
    // enough in a level.
    EXPECT_FALSE(JudgePairs(question, {"a", "b"}, PlayedAs::Test).isCorrect);
    EXPECT_TRUE(JudgePairs(question, {"a", "b"}, PlayedAs::Level).isCorrect);
}

TEST(Question, ATokenWithMarkersIsOneBlankAndItsRest) {
    // Markers are cut out and what is left becomes the token's text, so "x=[____];" gives "x=;".
    // Five underscores make a marker, so six leave one over. "@+_____" holds two markers but is
    // still one blank, and the double space gives an empty token.
    const QList<SentenceToken> expected{{false, "f("}, {true, ""},  {false, ""},
                                        {true, "x=;"}, {true, "_"}, {true, "+"}};
    EXPECT_EQ(SplitSentence("f( @  x=[____]; ______ @+_____", BlankMarkers()), expected);
}

TEST(Question, ATabOrALineBreakEndsATokenAndIsKept) {
    // The pair "\r\n" counts as one line break. The tab after it ends an empty token, which keeps
    // the indentation, while a space leaves no end character.
    const QList<SentenceToken> expected{
        {false, "{", u'\n'}, {false, "", u'\t'}, {true, "", {}}, {false, "1;", u'\n'}, {false, "}", {}}};
    EXPECT_EQ(SplitSentence("{\r\n\t@ 1;\n}", BlankMarkers()), expected);
}

TEST(Question, TheWordsOfARightToLeftLiteralStayInOnePieceUnlessItHoldsABlank) {
    // The two spaces inside the literal are kept, since it is not split there.
    const QList<SentenceToken> whole{{false, "x"}, {false, "="}, {false, "\"שלום  עולם\";"}, {false, "y"}};
    EXPECT_EQ(SplitSentence("x = \"שלום  עולם\"; y", BlankMarkers()), whole);
    // With a blank, they read from the right (`SentenceToken::readsRightToLeft`).
    const QList<SentenceToken> apart{
        {false, "\"a"}, {false, "b\""}, {false, "\"שלום", {}, true}, {true, "", {}, true}, {false, "\"", {}, true}};
    EXPECT_EQ(SplitSentence("\"a b\" \"שלום @ \"", BlankMarkers()), apart);
}

TEST(Question, CodeIsToldFromProse) {
    for (const char* code : {"<iostream>", "a != b", "x++", "std::cout", "2 + 4", "print(x)", "if a:\n  b", "عدد++;",
                             "int عدد = 3; // النتيجة ثلاثة", "ماذا يطبع؟\nstd::cout << 1;"}) {
        EXPECT_TRUE(LooksLikeCode(code)) << code;
    }
    // Prose may mention code: "C++", "(int)" after a space, or a whole statement within an Arabic
    // question. The same kind of statement on a line of its own counts as code above, yet a line
    // break alone does not.
    for (const char* prose : {"In which function does a C++ program start?", "A whole-number (int) variable.",
                              "Loops - they repeat a block", "ကွင်းဆက် - ထပ်ခါထပ်ခါ လုပ်ဆောင်ခြင်း",
                              "ماذا تطبع التعليمة std::cout << \"مرحبا\" << 5; عند تشغيلها؟", "سؤال أول\nسؤال ثان"}) {
        EXPECT_FALSE(LooksLikeCode(prose)) << prose;
    }
}

TEST(Shuffles, ReachEveryOrderAndLoseNothing) {
    QSet<QString> fromTheEnd;
    QSet<QString> forward;
    // One generator runs through all rounds and has to advance. If it were copied, each round
    // would give the same order. The fixed seed makes the outcome repeatable.
    QRandomGenerator shared(1);
    for (quint32 seed = 0; seed < 100; ++seed) {
        QStringList first{"a", "b", "c"};
        QStringList second = first;
        ShuffleList(first, QRandomGenerator(seed));
        ShuffleForward(second, shared);
        fromTheEnd << first.join("");
        forward << second.join("");
    }
    // Three letters have six orders. Comparing for equality also finds a lost or doubled letter,
    // since "ab" or "aab" would be an extra entry.
    const QSet<QString> all{"abc", "acb", "bac", "bca", "cab", "cba"};
    EXPECT_EQ(fromTheEnd, all);
    EXPECT_EQ(forward, all);
}

}  // namespace
