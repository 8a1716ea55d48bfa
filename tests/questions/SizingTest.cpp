/*
 * Presents sample questions on the board and compares the measured sizes of containers, rows and
 * chips with sums worked out from their children. Several questions are shown in turn on one
 * board, so a size left over from an earlier one would break the next sum. The wrapping, stacking
 * and chip size functions are also called directly, with small QML layouts or plain widths.
 */
#include "questions/BoardFixture.h"

namespace {

using Sizing = BoardFixture;

const Fields choice = MultipleChoice("?", Array{"a", "b", "c", "d"}, "a");
const Fields pairs = Matching(Array{"A", "B", "C"}, Array{"a", "b", "c"});
const Fields sentence = Debugging("x = @;", Array{"a", "b"}, "a");

TEST_F(Sizing, AContainerIsAsHighAsItsChildrenAndNotThoseOfTheQuestionBefore) {
    // Each child counts with its height plus 50, and 50 more is added once: four options of height
    // h make 4h + 250.
    const auto stacked = [&](const QString& name, int count) { return count * (Find(name).Height() + 50) + 50; };
    for (const PlayedAs playedAs : {PlayedAs::Level, PlayedAs::Test}) {
        SCOPED_TRACE(playedAs == PlayedAs::Level ? "level" : "test");
        Present(TrueOrFalse("true"), playedAs);
        Present(choice, playedAs);
        EXPECT_EQ(Find("optionsParent").Height(), stacked("option", 4));
        EXPECT_EQ(Find("option").Width(), Find("optionsParent").Width() - 100);
        Present(pairs, playedAs);
        EXPECT_EQ(Find(playedAs == PlayedAs::Level ? "matchingParentPanel" : "matchingContainer").Height(),
                  stacked("matchingRow", 3));
        Present(sentence, playedAs);
        EXPECT_EQ(Find("dragDropChoicesParent").Height(), stacked("wordChip", 2));
    }
}

TEST_F(Sizing, OnlyALevelSizesItsSentenceAndItsValidationScalesNothing) {
    Present(sentence, PlayedAs::Test);
    // The width measured in the test is kept, because the level below must change only the height
    // of this container.
    const double width = Find("dragDropContainer").Width();
    EXPECT_EQ(Find("dragDropContainer").Height(), 0);
    EXPECT_FALSE(log.Contains("[HEIGHT") || log.Contains("[LAYOUT") || log.Contains("[PlayLevelManager]"));

    Present(sentence);
    EXPECT_EQ(log.Count("[HEIGHT CALC - DRAGDROP] - Total rows: 1"), 2);
    EXPECT_TRUE(log.Contains("[HEIGHT VALIDATION - DRAGDROP CHOICES] Active children: 2"));
    EXPECT_EQ(Find("dragDropContainer").Size(), QSizeF(width, Find("blank").Height() + 100));

    FindAll("wordChip")[0].Hide();
    Board().RecalculateAllPanelHeights();
    Settle();
    // The formula for stacked children with one chip left: h + 50 + 50. The hidden chip must count
    // neither for its height nor for its gap.
    EXPECT_EQ(Find("dragDropChoicesParent").Height(), Find("wordChip").Height() + 100);
}

TEST_F(Sizing, RowsWrapWhereTheNextChildWouldNotFit) {
    OpenQml(R"(
        Item { id: three; width: 270; HorizontalLayoutGroup { spacing: 10; margins: 10 }
               Repeater { model: 3; Item { width: 100; height: 40 } } }
        Item { id: wide; width: 300; Item { width: 900; height: 40 } Item { width: 10; height: 60 } }
        Item { id: none })");
    // Two children take 10 + 100 + 10 + 100 + 10 = 230 of the 270, and a third would need 340, so
    // there are two rows with 10 between them and 20 of margins.
    EXPECT_EQ(WrappedHeight(Find("three"), {}), 40 + 10 + 40 + 20);
    // Without a layout group the gap is 20 and the margins add up to 100. The child of 900 is
    // wider than its parent and still takes one row, with no empty row before it.
    EXPECT_EQ(WrappedHeight(Find("wide"), {}), 40 + 20 + 60 + 100);
    EXPECT_EQ(WrappedHeight(Find("none"), {}), 100);
    EXPECT_EQ(StackedHeight(Find("wide"), 45, {}), 40 + 45 + 60 + 100);
}

TEST_F(Sizing, TheComputedChipSizeIsOnlyAMinimum) {
    EXPECT_EQ(MinimumChipSize(360), QSizeF(80, 30));
    EXPECT_EQ(MinimumChipSize(1080), QSizeF(100, 35));
    // The minimum is not monotonic: it is smaller at 1200 than at 1080.
    EXPECT_EQ(MinimumChipSize(1200), QSizeF(75, 25));

    Present(sentence);
    Resize({3000, 1000});
    Present(Debugging("@", Array{"a", "std::string_view"}, "a"));
    EXPECT_EQ(FindText("a").Parent().Width(), 180);
    EXPECT_EQ(FindText("std::string_view").Read("lineCount"), 1);
}

TEST_F(Sizing, AMissingContainerOrTemplateIsLoggedAndStopsNothing) {
    Present(choice);
    // Empties three handles at once, so that each of the three kinds of question below meets a
    // missing object.
    Board().optionsParent = Board().dragDropContainer = Board().matchingButtonParent = {};
    for (const Fields& record : {choice, pairs, sentence}) Present(record);
    // The sentence was presented last and had no container to build its blanks in, which is why
    // submitting reports no slots.
    Tap("submitButton");
    for (const char* line : {"[LAYOUT SETUP] optionsParent is null in SetupChoicesPanelLayout",
                             "[HEIGHT CALC] optionsParent is null, skipping choices height calculation",
                             "matchingButtonParent set: False", "[PlayLevelManager] No DropSlots found!"}) {
        EXPECT_TRUE(log.Contains(line)) << line;
    }
}

}  // namespace
