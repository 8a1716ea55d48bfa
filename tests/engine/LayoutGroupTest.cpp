/*
 * Builds small QML trees and checks where layout groups put their children and how a parent's size
 * follows its content. One test compares the boxes in a fixed 300 by 200 panel. The other nests
 * two vertical groups with fitters and follows a change of text out to the outer height. A change
 * reaches the sizes only with the next frame or with RebuildNow, so the order of steps and checks
 * matters.
 */
#include "app_support/AppTest.h"
#include "engine/layout/LinearLayoutGroup.h"

namespace {

class LayoutGroups : public AppTest {
protected:
    std::vector<std::array<double, 4>> Boxes(const QString& parent) const {
        std::vector<std::array<double, 4>> boxes;
        for (const Element& child : Find(parent).Children()) {
            if (child.IsActive())
                boxes.push_back({child.Item()->x(), child.Item()->y(), child.Width(), child.Height()});
        }
        return boxes;
    }
};

TEST_F(LayoutGroups, PlaceTheirChildren) {
    // With margins of 10 the first group has 280 to centre in, so the child of width 40 stands at
    // 10 + (280 - 40) / 2 = 130. A spacing of 220 leaves 80 for minimum widths of 0 and 60 and
    // preferred ones of 40 and 60, so the widths end halfway, at 20 and 60.
    const struct {
        const char* group;
        std::vector<std::array<double, 4>> boxes;
    } cases[] = {
        {"VerticalLayoutGroup { margins: 10; spacing: 5; childAlignment: LayoutGroup.UpperCenter }",
         {{{130, 10, 40, 20}, {120, 35, 60, 30}}}},
        {"VerticalLayoutGroup { childControlWidth: true; childForceExpandWidth: true; childAlignment: LayoutGroup.LowerLeft }",
         {{{0, 150, 300, 20}, {0, 170, 300, 30}}}},
        {"HorizontalLayoutGroup { childControlWidth: true; childAlignment: LayoutGroup.MiddleLeft }",
         {{{0, 90, 40, 20}, {40, 85, 260, 30}}}},
        {"HorizontalLayoutGroup { childControlWidth: true; spacing: 220 }", {{{0, 0, 20, 20}, {240, 0, 60, 30}}}},
        {"GridLayoutGroup { cellSize: Qt.size(100, 50); spacing: Qt.size(10, 10) }",
         {{{0, 0, 100, 50}, {110, 0, 100, 50}}}},
        {"GridLayoutGroup { cellSize: Qt.size(200, 50); spacing: Qt.size(10, 10) }",
         {{{0, 0, 200, 50}, {0, 60, 200, 50}}}},
    };
    for (const auto& [group, boxes] : cases) {
        OpenQml(Format(R"(Item { id: panel; width: 300; height: 200
            {0}
            Item { implicitWidth: 40; implicitHeight: 20 }
            Item { visible: false; implicitWidth: 99; implicitHeight: 99 }
            Item { implicitWidth: 60; implicitHeight: 30; LayoutElement { minWidth: 60; flexibleWidth: 1 } } })",
                       group));
        EXPECT_EQ(Boxes("panel"), boxes) << group;
    }
}

TEST_F(LayoutGroups, FollowTheirContentUntilTheyAreTakenOff) {
    OpenQml(R"(Item { id: outer; width: 300
        VerticalLayoutGroup { childControlWidth: true; childForceExpandWidth: true }
        ContentSizeFitter { verticalFit: ContentSizeFitter.PreferredSize }
        Item { VerticalLayoutGroup { childControlWidth: true; margins: 10 }
               ContentSizeFitter { verticalFit: ContentSizeFitter.PreferredSize }
               AppText { id: words; text: "short" } }
        Item { id: below; height: 50 } })");
    const auto words = Find("words").As<Label>();
    const double oneLine = words.Height();
    // The 70 is the inner margin of 10 above and below plus the 50 of the second child. With that
    // child hidden, 20 remains.
    EXPECT_EQ(Find("outer").Height(), oneLine + 70);

    words.SetText("a text that is far too long for one line");
    EXPECT_EQ(Find("outer").Height(), oneLine + 70) << "the rebuild is deferred";
    Step();
    EXPECT_GT(words.Height(), oneLine);
    EXPECT_EQ(Find("outer").Height(), words.Height() + 70);

    Find("below").Hide();
    GetEngine().Layouts().RebuildNow(Find("outer"));
    EXPECT_EQ(Find("outer").Height(), words.Height() + 20);

    EXPECT_TRUE(Find("outer").Remove<VerticalLayoutGroup>());
    Find("outer").Add<HorizontalLayoutGroup>();
    Find("below").Show();
    Settle();
    // The horizontal group does not control widths, so the inner item keeps its 300 and the next
    // child starts there.
    EXPECT_EQ(Find("below").Item()->position(), QPointF(300, 0));
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

}  // namespace
