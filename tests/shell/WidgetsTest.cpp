/*
 * Checks the small behaviours that QML attaches to other items: lifting a panel above the
 * keyboard, pulling a list down to refresh it, and unfolding a long text. Each test builds a scene
 * that wires the behaviour to its targets by id, sends input, and compares positions or heights
 * after a set number of frames or seconds.
 */
#include "app_support/AppTest.h"
#include "shell/widgets/PullToRefresh.h"

namespace {

class Widgets : public AppTest {
protected:
    void OpenList() {
        OpenQml(R"(ScrollArea { id: list; anchors.fill: parent; Item { implicitHeight: 4000 } }
                   RefreshIndicator { id: indicator; over: list }
                   PullToRefresh { scrollRect: list; content: list.contentItem; refreshIndicator: indicator })");
    }
};

TEST_F(Widgets, TheKeyboardLiftsAPanelWhichJumpsBackAfterwards) {
    // All three types must behave alike, so one scene is built for each name.
    for (const char* name : {"KeyboardHandler", "KeyboardHandler1", "RegKeyboardHandler"}) {
        SCOPED_TRACE(name);
        OpenQml(Format("Item { id: panel; x: 30; y: 600; width: 200; height: 80 } {0} { panelToMove: panel }", name));
        const Element panel = Find("panel");
        device.keyboard.SetVisible(true);
        Step();
        // The panel has 400 to rise, from y 600 to 200, and the first frame covers a sixth of it.
        // LocalPosition counts upwards, hence the positive sign.
        EXPECT_NEAR(panel.LocalPosition().y(), 400.0 / 6, 0.1);
        Settle();
        EXPECT_EQ(panel.Item()->position(), QPointF(30, 200));

        device.keyboard.SetVisible(false);
        Step();
        // There is no animation on the way down: a single step puts the panel back.
        EXPECT_EQ(panel.Item()->y(), 600);
        // The whole resting place is restored, not just the height, so a sideways move to 99 is
        // undone as well.
        panel.Item()->setX(99);
        Step();
        EXPECT_EQ(panel.Item()->x(), 30);
        EXPECT_FALSE(GetServices().frames.IsFrameRequested());
    }
}

TEST_F(Widgets, APullPastTheThresholdRefreshesOnceASecond) {
    OpenList();
    int refreshes = 0;
    QObject::connect(&BehaviourOf<PullToRefresh>(), &PullToRefresh::OnRefresh, [&] { ++refreshes; });
    // Moving the content without a pointer is no pull, and neither is the upward drag below.
    Find("list").Write("contentY", -100);
    Find("list").Write("contentY", 0);
    DragBy("list", {0, -400});
    EXPECT_EQ(refreshes, 0);

    for (const Pointer pointer : {Pointer::Finger, Pointer::Mouse}) {
        SCOPED_TRACE(pointer);
        refreshes = 0;
        PullDown("list", pointer);
        EXPECT_TRUE(IsShown("indicator"));
        Wait(1);
        EXPECT_FALSE(IsShown("indicator"));
        EXPECT_EQ(refreshes, 1);
    }
    // The callback holds the drag for 2.1 seconds, so refreshes come at about 0, 1 and 2 seconds:
    // three on top of the one from the mouse round.
    DragBy("list", {0, 400}, Pointer::Mouse, [&] { Wait(2.1); });
    EXPECT_EQ(refreshes, 1 + 3);
}

TEST_F(Widgets, AScreensRefreshTurnsTheIconAndWaitsForItsReload) {
    OpenList();
    const Promise<> reloaded;
    // The reload waits on the promise, so the test decides when it ends. With a hold of 0 seconds
    // nothing else keeps the indicator visible.
    BehaviourOf<PullToRefresh>().Configure({.pullDegrees = 360,
                                            .spins = true,
                                            .playsSound = true,
                                            .reload = [&]() -> Task<> { co_await reloaded.GetFuture(); },
                                            .holdSeconds = 0});
    Find("list").Write("contentY", -50);
    // A pull of 50 gives half of the 360 degrees, so a full turn belongs to a pull of 100.
    EXPECT_EQ(Find("indicator").Rotation(), -180);

    PullDown("list");
    Wait(3);
    EXPECT_TRUE(IsShown("indicator"));
    reloaded.Resolve();
    Step();
    EXPECT_FALSE(IsShown("indicator"));
    EXPECT_EQ(Find("indicator").Rotation(), 0);
    EXPECT_EQ(sounds.count("refresh"), 1);
}

TEST_F(Widgets, ReadMoreUnfoldsAndTurnsBackFromWhereItIs) {
    OpenQml(R"(Item { id: mask; clip: true; width: 300; height: 300
                      AppText { id: words; width: 300; text: "word ".repeat(60) } }
               AppButton { id: more; x: 400; text: "Read More" } Item { id: arrow }
               ReadMoreExpand { textMask: mask; textElement: words; readMoreButton: more; arrowIcon: arrow })");
    Wait(1);
    // The mask starts at 300 and is folded to 100 without a tap.
    EXPECT_EQ(Find("mask").Height(), 100);

    Tap("more");
    Wait(1);
    EXPECT_EQ(TextOf("more"), "Read Less");
    EXPECT_EQ(Find("mask").Height(), Find("words").Height() + 20);
    EXPECT_EQ(Find("arrow").Rotation(), 180);
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());

    TapWithoutWaiting("more");
    Step(5);
    const double midway = Find("mask").Height();
    TapWithoutWaiting("more");
    Step();
    // Each frame covers a tenth of what is left, measured from where the fold was interrupted:
    // from 200 with a target of 400, the next frame would give 220.
    EXPECT_NEAR(Find("mask").Height(), std::lerp(midway, Find("words").Height() + 20, 0.1), 0.1);
}

}  // namespace
