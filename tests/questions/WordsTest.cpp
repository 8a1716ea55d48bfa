/*
 * Drives drag and drop sentences through real pointer input: words are dragged from a bank into
 * blanks, a checker judges them, and a button starts over. The fixture builds one QML page that
 * holds the checker, the builder, the rows it fills and the word chips, and the tests read the
 * outcome from the page, the drop events and the log. The last two tests stand apart from that
 * page: one moves a single chip between parents, the other checks a font size function.
 */
#include "app_support/AppTest.h"
#include "course/words/DropSlot.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A fixed sentence with its checker, in a view that could scroll.
class Words : public AppTest {
protected:
    // The settings are pasted into the SentenceBuilder element, so they must be valid QML
    // properties. The item 2000 high at the end makes the page taller than its view, without which
    // no drag could scroll it.
    void OpenSentence(const QString& builderSettings) {
        OpenQml(R"(
            Backdrop { anchors.fill: parent }
            GameManager1 { id: checker; winPanel: win; losePanel: lose; feedbackText: feedback; tryAgainButton: again }
            SentenceBuilder { container: rows; dropSlotTemplate: WordBlank {} textTemplate: SentenceText {}
                )" +
                builderSettings + R"( }
            ScrollArea {
                id: page
                anchors.fill: parent
                SentenceRows { id: rows; Layout.fillWidth: true; implicitHeight: 240 }
                Repeater {
                    model: ["Foxes", "dog", "cat"]
                    WordChip { objectName: modelData; word: modelData }
                }
                AppButton { id: check; text: "Check"; onClicked: checker.CheckAnswers() }
                AppButton { id: again; text: "Again"; visible: false; onClicked: checker.OnTryAgainButton() }
                AppText { id: feedback }
                Item { id: win; visible: false }
                Item { id: lose; visible: false }
                Item { implicitHeight: 2000 }
            })");
    }

    void OpenFoxes() { OpenSentence(R"(correctAnswers: ["foxes", "dog"])"); }
    // Looks the blanks up afresh on each call, and at() throws when the index is out of range.
    [[nodiscard]] Element Blank(int index) const { return FindAll("blank").at(index); }
    [[nodiscard]] std::vector<Element> Dragged() const { return Find("DragLayer").Children(); }
};

TEST_F(Words, ACopyFollowsThePointerWithoutScrollingAndLeavesNothingBehind) {
    OpenFoxes();
    // Places are measured relative to the page and not to the chip's parent, so a page that
    // scrolled during the drag would show as a moved "cat".
    const auto placeOf = [&](const QString& name) { return Find(name).Item()->mapToItem(Find("page"), QPointF()); };
    const QPointF home = placeOf("cat");
    // The finger comes twice, so that the second touch drag starts from whatever the first one
    // left.
    for (const Pointer pointer : {Pointer::Mouse, Pointer::Finger, Pointer::Finger}) {
        SCOPED_TRACE(pointer);
        DragBy("cat", {300, -200}, pointer, [&] {
            EXPECT_EQ(placeOf("cat_Clone"), home + QPointF(300, -200));
            EXPECT_EQ(Find("cat_Clone").Size(), Find("cat").Size());
            EXPECT_EQ(TextOf("cat_Clone"), "cat");
            EXPECT_EQ(placeOf("cat"), home);
        });
        EXPECT_THAT(Dragged(), IsEmpty());
    }
    // Replaces the whole screen in the middle of a drag, while the copy is still in the drag layer
    // and its chip goes away.
    DragBy("cat", {300, 0}, Pointer::Finger, [&] { OpenQml(""); });
    EXPECT_THAT(Dragged(), IsEmpty()) << "the copy outlived its screen";
}

TEST_F(Words, AWordFillsAnyNumberOfBlanksAndALaterOneReplacesIt) {
    OpenFoxes();
    int drops = 0;
    // Declared after the counter and used as the context of the connection, so the connection to
    // the shared event object ends with this test, before the counter is gone.
    const QObject listener;
    QObject::connect(&DropSlot::Events(), &DropEvents::OnWordDropped, &listener, [&] { ++drops; });
    EXPECT_EQ(Blank(0).Width(), 100);
    Drag("dog", Blank(0));
    Drag("dog", Blank(1), Pointer::Finger);
    Drag("Foxes", Blank(0));
    // At this point the only placed "dog" is the one in the second blank, since "Foxes" replaced
    // the other. The drag must move nothing and raise no event, which leaves three drops.
    Drag("dog_Placed", Blank(0));

    EXPECT_EQ(drops, 3) << "a placed word cannot be dragged out";
    EXPECT_EQ(TextOf(Blank(0)), "Foxes");
    EXPECT_EQ(TextOf(Blank(1)), "dog");
    ASSERT_EQ(Blank(0).Children().size(), 1);
    // A filled blank takes its width from the word it holds plus 170, while an empty one is 100
    // wide.
    EXPECT_EQ(Blank(0).Width(), Label::FirstIn(Blank(0)).PreferredWidth() + 170);
    EXPECT_EQ(Find("Foxes_Placed").Size(), Blank(0).Size());

    // With this switched off a second word joins the first instead of replacing it. The blank
    // holds "dog" and then "cat", and is still judged correct.
    Blank(1).Get<DropSlot>()->oneItemOnly = false;
    Drag("cat", Blank(1));
    EXPECT_EQ(Blank(1).Children().size(), 2);
    EXPECT_TRUE(Blank(1).Get<DropSlot>()->IsFilledCorrectly()) << "only the first word counts";
}

TEST_F(Words, TheCheckerWaitsForEveryBlankAndTryAgainEmptiesThem) {
    OpenFoxes();
    Drag("Foxes", Blank(0));
    Tap("check");
    // One blank is still empty, so the check gives no verdict at all, not even a wrong one.
    EXPECT_EQ(TextOf("feedback"), "");
    Drag("cat", Blank(1));
    Tap("check");
    EXPECT_EQ(TextOf("feedback"), "❌ Some answers are wrong. Try again!");
    EXPECT_TRUE(IsShown("lose"));

    Tap("again");
    EXPECT_FALSE(IsShown("lose") || IsShown("again") || IsShown("cat_Placed"));
    EXPECT_EQ(Blank(0).Width(), 100);
    // The same words are dragged again after the reset, which shows that the blanks still accept
    // drops. "Foxes" matches the answer "foxes", so case does not matter.
    Drag("Foxes", Blank(0));
    Drag("dog", Blank(1));
    Tap("check");
    EXPECT_EQ(TextOf("feedback"), "✅ Correct! You win!");
    EXPECT_TRUE(IsShown("win"));
}

TEST_F(Words, ABlankWithoutAnAnswerIsHidden) {
    OpenSentence(R"(correctAnswers: ["foxes"])");
    EXPECT_THAT(TextsOf("sentenceText"), ElementsAre("The", "jump", "over", "the", "."));
    EXPECT_EQ(FindAll("blank").size(), 1);

    // Only the bracketed mark becomes a blank. The bare underscores and the "@" stay text, and the
    // blank has no answer, so the check finds no slot.
    OpenSentence(R"(sentenceTemplate: "@ _____ [____]")");
    EXPECT_THAT(TextsOf("sentenceText"), ElementsAre("@", "_____"));
    Tap("check");
    EXPECT_THAT(log.Lines(Log::Level::Warning), ElementsAre("⚠️ No DropSlots found!"));
}

TEST_F(Words, ABankWordThatWasMovedFindsItsWayBack) {
    OpenQml(R"(
        Item { id: bank; width: 400; height: 400; WordChip { id: chip; word: "int"; x: 30; y: 20 } }
        Item { id: elsewhere; y: 600; width: 400; height: 200 })");
    const Element chip = Find("wordChip");
    // Moving the chip changes its parent as well as its position, so the way back has to restore
    // both: the bank, and 30, 20 within it.
    chip.Get<DraggableWord>()->SnapTo(Find("elsewhere"));
    EXPECT_EQ(chip.Parent().Name(), "elsewhere");
    EXPECT_EQ(chip.LocalPosition(), QPointF());
    chip.Get<DraggableWord>()->ResetToOriginal();
    EXPECT_EQ(chip.Parent().Name(), "bank");
    EXPECT_EQ(chip.Item()->position(), QPointF(30, 20));
}

TEST(PlacedWords, GrowWithTheScreen) {
    // The expected sizes fit width * 50 / 1920 held between 25 and 40: 1080 gives 28.125, while
    // 720 would give 18.75 and 1920 would give 50.
    for (const auto& [width, size] : {std::pair(720, 25.0F), {1080, 28.125F}, {1920, 40.0F}, {3000, 40.0F}}) {
        EXPECT_FLOAT_EQ(PlacedWordFontSize(width), size) << width;
    }
}

}  // namespace
