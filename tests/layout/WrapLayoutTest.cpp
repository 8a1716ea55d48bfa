/*
 * Checks where a wrapping group 210 wide puts its children, first centred, then with a wider first
 * child and another alignment in the same scene.
 */
#include "app_support/AppTest.h"
#include "engine/layout/LayoutElement.h"
#include "shell/layout/WrapLayoutGroup.h"

namespace {

using WrapLayout = AppTest;

TEST_F(WrapLayout, FillsRowsCentresThemAndEvensOutTheirHeights) {
    OpenQml(R"(Item { id: sentence; width: 210
        WrapLayoutGroup {}
        Item { id: first; implicitWidth: 100; implicitHeight: 20; LayoutElement {} }
        Item { visible: false; width: 500; height: 500 }
        Item { id: atTheEdge; width: 100; height: 40 }
        Item { id: tooWide; width: 300; height: 10 }
        AppText { id: word; text: "x"; LayoutElement { preferredWidth: 50 } } })");
    const auto place = [&](const char* name) { return Find(name).Item()->position(); };
    EXPECT_EQ(place("first"), QPointF(0, 0));
    EXPECT_EQ(Find("first").Height(), 40);
    // 100 + 10 spacing + 100 is exactly 210, so the second child still fits. The hidden child
    // takes no room.
    EXPECT_EQ(place("atTheEdge"), QPointF(110, 0));
    // A child wider than the group gets a row to itself and is centred too: (210 - 300) / 2 = -45.
    EXPECT_EQ(place("tooWide"), QPointF(-45, 50));
    EXPECT_EQ(place("word"), QPointF(80, 70));
    EXPECT_EQ(Find("word").Read("horizontalAlignment").toInt(), Qt::AlignHCenter);

    auto& group = BehaviourOf<WrapLayoutGroup>();
    // One unit more makes 211 and breaks the row. Aligned right, the first child then starts at
    // 210 - 101 = 109.
    Find("first").Get<LayoutElement>()->preferredWidth = 101;
    group.childAlignment = LayoutGroup::Anchor::LowerRight;
    group.SetDirty();
    Step();
    EXPECT_EQ(place("atTheEdge"), QPointF(110, 50));
    EXPECT_EQ(place("first"), QPointF(109, 0));

    group.SetEnabled(false);
    Settle();
    group.SetDirty();
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

}  // namespace
