#include "app_support/QuestionRecords.h"
#include "play/PlayFixture.h"

using testing::ElementsAre;
using testing::UnorderedElementsAre;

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
    // A literal's words read as the prose they are: the colon ends the Hebrew word, so it stands at its left.
    QStringList chips;
    for (const Element& chip : FindAll("wordChip")) chips << DrawnLines(Label::FirstIn(chip));
    EXPECT_THAT(chips, UnorderedElementsAre("std::cout", "\":סכום\"", "'ש'"));
    Enter(RightAnswer());
    EXPECT_THAT(DrawnSentenceRows(), ElementsAre("std::cout << \"שלום עולם\";", "std::cout << \":סכום\" ;"));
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

// Where each character is drawn, from the left, as a reader sees it: `FromTheLeft` writes a right-to-left part.
TEST_F(Levels, ArabicNamesNumbersAndCommentsKeepTheirPlaceInALineOfCode) {
    const QStringList choices{"عدد = عدد + 1;", "\"קוד C++ פשוט\"", "\"צ'יפס\"", "\"שלום עולם\""};
    server.Set("questions/hello-1",
               MultipleChoice("int عدد = 3 + 4; // النتيجة ٧", Array(choices.begin(), choices.end()), choices[0]));
    OpenLevel(0);

    EXPECT_THAT(DrawnFromTheLeft("multipleQuestionTxt"),
                ElementsAre("int " + FromTheLeft("عدد") + " = 3 + 4; // " + FromTheLeft("النتيجة ٧")));
    QMap<QString, QStringList> options;
    for (const Element& option : FindAll("option")) options[TextOf(option)] = DrawnFromTheLeft(Label::FirstIn(option));
    EXPECT_THAT(options[choices[0]], ElementsAre(FromTheLeft("عدد") + " = " + FromTheLeft("عدد") + " + 1;"));
    // A literal reads as the prose it is, with a Latin word and an apostrophe in their place.
    EXPECT_THAT(options[choices[1]], ElementsAre("\"" + FromTheLeft("פשוט") + " C++ " + FromTheLeft("קוד") + "\""));
    EXPECT_THAT(options[choices[2]], ElementsAre("\"" + FromTheLeft("צ'יפס") + "\""));
    EXPECT_THAT(options[choices[3]], ElementsAre("\"" + FromTheLeft("שלום עולם") + "\""));
    Review("level-arabic-code");

    AnswerRightly();
    EXPECT_TRUE(IsShown("winPanel"));
}

TEST_F(Levels, TheTileBoardKeepsCodeLeftToRightAndALiteralWithABlankInItsReadingOrder) {
    const QString sentence = "if (عدد _____ 10) {\nx = \"مرحبا _____ يا صديقي\";\n}";
    server.Set("questions/hello-4", Debugging(sentence, Array{"<", "عزيزي", ">"}, Array{"<", "عزيزي"}));
    OpenLevel(3);

    const QString literalEnd = "\"" + FromTheLeft("صديقي") + " " + FromTheLeft("يا");
    EXPECT_THAT(SentenceRowsFromTheLeft(),
                ElementsAre("if (" + FromTheLeft("عدد") + " @ 10) {",
                            "x = " + literalEnd + " @ " + FromTheLeft("مرحبا") + "\" ;", "}"));
    Review("level-arabic-tiles");

    // The blanks keep the order in which the sentence is written, whichever way they stand.
    Enter(RightAnswer());
    EXPECT_THAT(SentenceRowsFromTheLeft().join(u' '), "if (" + FromTheLeft("عدد") + " < 10) { x = " + literalEnd + " " +
                                                          FromTheLeft("عزيزي") + " " + FromTheLeft("مرحبا") + "\" ; }");
    Tap("submitButton");
    EXPECT_TRUE(IsShown("winPanel"));
}

TEST_F(Levels, AnArabicQuestionThatQuotesCodeReadsRightToLeftInTheProseFont) {
    const QString question = "ماذا تطبع cout << \"مرحبا\"; هنا؟";
    server.Set("questions/hello-1", MultipleChoice(question, Array{"لغة C++", "لغة C"}, "لغة C++"));
    OpenLevel(0);

    // From the right: the question's words, then the code in one left-to-right piece, then the rest.
    EXPECT_THAT(
        DrawnFromTheLeft("multipleQuestionTxt"),
        ElementsAre(FromTheLeft("هنا؟") + " cout << \"" + FromTheLeft("مرحبا") + "\"; " + FromTheLeft("ماذا تطبع")));
    EXPECT_EQ(Find("multipleQuestionTxt").Read("font").value<QFont>().family(), "Lato");
    EXPECT_EQ(TextOf("multipleQuestionTxt"), question);
    const Element option = FindText("لغة C++");
    EXPECT_THAT(DrawnFromTheLeft(option), ElementsAre("C++ " + FromTheLeft("لغة")));
    Review("level-arabic-prose");
}

/// Where the label's text is drawn, in the window.
QRectF TextBox(const Element& label) {
    const QQuickItem* item = label;
    const double width = label.Read("contentWidth").toDouble();
    const int alignment = label.Read("effectiveHorizontalAlignment").toInt();
    const double left = alignment == Qt::AlignRight     ? item->width() - label.Read("rightPadding").toDouble() - width
                        : alignment == Qt::AlignHCenter ? (item->width() - width) / 2
                                                        : label.Read("leftPadding").toDouble();
    return item->mapRectToScene(QRectF(left, 0, width, item->height()));
}

TEST_F(Levels, AMatchingItemInAnyScriptStaysClearOfItsList) {
    struct Case {
        const char* name;
        Array items;
        QString firstDrawn;
    };
    // Code reads from the left, and prose in a right-to-left script from the right of the item's own part of the row.
    for (const Case& pairs : {Case{"code", {"عدد++;", "x--;"}, FromTheLeft("عدد") + "++;"},
                              Case{"prose", {"שלום עולם", "مرحبا"}, FromTheLeft("שלום עולם")}}) {
        server.Set("questions/hello-3", Matching(pairs.items, Array{"يزيد", "ينقص"}));
        OpenLevel(2);
        for (const QSize size : {QSize(360, 640), QSize(412, 915), QSize(800, 1280), QSize(1280, 800)}) {
            Resize(size);
            Settle();
            const std::vector<Element> texts = FindAll("matching-choices");
            const std::vector<Element> lists = FindAll("matching-dropdown");
            ASSERT_EQ(texts.size(), 2);
            for (std::size_t row = 0; row < texts.size(); ++row) {
                const QQuickItem* list = lists.at(row);
                EXPECT_FALSE(TextBox(texts[row]).intersects(list->mapRectToScene(list->boundingRect())))
                    << TextOf(texts[row]) << " at " << size.width() << " × " << size.height();
            }
            EXPECT_THAT(DrawnFromTheLeft(texts[0]), ElementsAre(pairs.firstDrawn));
        }
        Review(QString("level-arabic-pairs-") + pairs.name);
    }
}
