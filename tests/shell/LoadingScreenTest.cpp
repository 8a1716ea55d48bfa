/*
 * Drives the loading overlay on a bare backdrop and checks what a user would see: bar, percent
 * text, spinner, bouncing dots and cancel button. The overlay is reached through its singleton, so
 * a scene must be open before a test touches it; LoadingScope shows and hides the same overlay by
 * its lifetime. Animations are checked by waiting a set time and comparing positions.
 */
#include "app_support/AppTest.h"
#include "shell/services/LoadingScope.h"

namespace {

class Overlay : public AppTest {
protected:
    void SetUp() override { OpenQml("Backdrop { anchors.fill: parent }"); }
    static LoadingScreen& Screen() { return *LoadingScreen::Instance; }
};

TEST_F(Overlay, ShowsProgressClampedAndItsPercentRoundedHalfToEven) {
    Screen().Show("Loading", false, true);
    // Only the bar is clamped: 1.5 fills it, yet the text reads 150%. 12.5 and 37.5 are ties and
    // go to the even neighbours, 12 and 38.
    const std::tuple<float, double, const char*> cases[] = {
        {0.125F, 0.125, "12%"}, {1.5F, 1, "150%"}, {-0.5F, 0, "-50%"}, {0.375F, 0.375, "38%"}};
    for (const auto& [progress, bar, text] : cases) {
        SCOPED_TRACE(text);
        Screen().SetProgress(progress, "");
        EXPECT_EQ(Screen().progressBar.Value(), bar);
        EXPECT_EQ(TextOf("loadingPercent"), text);
    }
    EXPECT_EQ(TextOf("loadingStatus"), "Loading");
    EXPECT_FALSE(IsShown("loadingSpinner"));

    Screen().EnableSpinnerAndSlider();
    Screen().SetProgressSmooth(0.875F, "", 1);
    // The first step counts the frame of the call.
    EXPECT_GT(Screen().progressBar.Value(), 0.375);
    Wait(0.5);
    // The bar starts at 0.375, left by the last case. Half of the one second covers half the way
    // to 0.875: 0.375 + 0.25 = 0.625.
    EXPECT_NEAR(Screen().progressBar.Value(), 0.625, 0.02);
    EXPECT_NEAR(Screen().spinner.Rotation(), -90, 4);
    Review("loading");
    Screen().Hide();
    Wait(0.6);
    // The smooth run goes on to its end while hidden: 87.5 is a tie again and gives 88.
    EXPECT_EQ(TextOf("loadingPercent"), "88%");
    EXPECT_FALSE(GetServices().frames.IsFrameRequested());
}

TEST_F(Overlay, OnlyALaterShowOrTheButtonCancels) {
    Screen().Show("", true, true);
    const CancellationToken hidden = Screen().Token();
    Screen().Hide();
    Screen().Show("", true, true);
    const CancellationToken replaced = Screen().Token();
    Screen().Show("", true, true);
    // Hide lets go of the token, so the two later Shows leave it alone; a Show over a visible
    // overlay cancels the one it replaces.
    EXPECT_FALSE(hidden.IsCancellationRequested());
    EXPECT_TRUE(replaced.IsCancellationRequested());
    EXPECT_FALSE(Screen().Token().IsCancellationRequested());

    Tap("loadingCancel");
    EXPECT_TRUE(Screen().Token().IsCancellationRequested());
    EXPECT_EQ(TextOf("loadingStatus"), "Cancelled.");
    EXPECT_TRUE(IsShown("loadingPanel"));
}

TEST_F(Overlay, AnEarlierLoadLeavesALaterOnesOverlayAlone) {
    auto earlier = std::make_unique<LoadingScope>(LoadingScope::Look::Spinner);
    {
        const LoadingScope later(LoadingScope::Look::SpinnerAndBar);
        earlier.reset();
        EXPECT_TRUE(IsShown("loadingProgress"));
        EXPECT_FALSE(IsShown("loadingPercent"));
    }
    EXPECT_FALSE(IsShown("loadingPanel"));
}

TEST_F(Overlay, DotsBounceInTurnAndKeepTheirRestingPlaces) {
    const double rest = Find("firstDot").Item()->y();
    // An item's y grows downwards, so resting y minus current y is positive for a raised dot.
    const auto heights = [&] {
        std::vector<double> raised;
        for (const Element& dot : Screen().dots) raised.push_back(rest - dot.Item()->y());
        return raised;
    };
    Screen().ShowDots();
    Wait(0.25);
    EXPECT_THAT(heights(), testing::ElementsAre(0, 40, 0));
    Screen().ShowDots();
    EXPECT_THAT(heights(), testing::ElementsAre(40, 0, 0));

    Screen().Hide();
    Wait(1);
    // Hiding holds the dots where they were; the next Show takes the bounce on to the second dot.
    EXPECT_THAT(heights(), testing::ElementsAre(40, 0, 0));
    Screen().Show("", true, false);
    EXPECT_THAT(heights(), testing::ElementsAre(0, 40, 0));
}

}  // namespace
