/*
 * Opens scenes with a responsive manager and checks what it does to the canvas scale, font sizes,
 * fitters and grid cells. The first test is one sequence, from a wide window to a narrow one and
 * on to the next scene, so its steps depend on the window size and settings left by those before.
 */
#include "app_support/AppTest.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "shell/layout/ResponsiveUIManager.h"

namespace {

using ResponsiveUI = AppTest;

TEST_F(ResponsiveUI, AppliesItsPresetsToWhatTheSceneDeclares) {
    Launch();
    Resize({960, 270});
    OpenQml(R"(ResponsiveUIManager { enableLogging: true }
        Item { id: titleBox; VerticalLayoutGroup {} AppText { id: bodyText; text: "a" } AppText { id: other; text: "b" } }
        Item { id: grid; GridLayoutGroup {} }
        AppButton { id: button; text: "Inner parts are left alone" }
        AppText { id: hiddenLabel; visible: false })");
    EXPECT_TRUE(log.Contains("[ResponsiveUI] Setup complete for 5 responsive elements"));
    // The window has 0.5 of the reference width and 0.25 of its height, which makes the reference
    // 1920x1080. The scale is their geometric mean, about 0.354.
    EXPECT_NEAR(GetEngine().Canvas().scale(), std::sqrt(0.5 * 0.25), 1e-6);
    for (const auto& [name, fitted] :
         {std::pair("titleBox", true), {"bodyText", true}, {"other", false}, {"hiddenLabel", false}}) {
        EXPECT_EQ(Find(name).Get<ContentSizeFitter>() != nullptr, fitted) << name;
    }
    EXPECT_EQ(Find("other").As<Label>().FontSize(), 72);
    EXPECT_EQ(Label::FirstIn(Find("button")).FontSize(), 32);
    EXPECT_EQ(Find("other").Item()->y(), 10 + Find("bodyText").Height() + 10);

    auto& manager = BehaviourOf<ResponsiveUIManager>();
    auto& grid = BehaviourOf<GridLayoutGroup>();
    // The cells follow the width alone, from a first size of 100: 960/1920 gives 50 here, and
    // 360/1920 gives 18.75 below.
    EXPECT_EQ(grid.cellSize, QSizeF(50, 50));
    manager.RefreshResponsiveElements();
    manager.AddResponsiveElement(Find("grid").Item());
    EXPECT_EQ(grid.cellSize, QSizeF(50, 50)) << "each set-up scales the cells from their first size";
    // A value beyond 1 counts as matching the height fully, hence 270/1080 = 0.25.
    manager.SetMatchWidthOrHeight(7);
    EXPECT_EQ(GetEngine().Canvas().scale(), 0.25);
    // Lets the work started above finish, so that it can't add lines to the exact log checked
    // below.
    Settle();

    log.Clear();
    Resize({360, 640});
    Settle();
    EXPECT_THAT(log.Lines(), testing::ElementsAre("[ResponsiveUI] Screen size changed to: 360x640",
                                                  "[ResponsiveUI] Layout refresh completed"));
    manager.RefreshResponsiveElements();
    EXPECT_EQ(grid.cellSize, QSizeF(18.75, 18.75));
    OpenQml("");
    EXPECT_EQ(GetEngine().Canvas().scale(), 0.5) << "the next scene gets the canvas as it was";
}

TEST_F(ResponsiveUI, ChangesNothingWithoutACanvas) {
    OpenQml("ResponsiveUIManager { autoFindCanvas: false } AppText { id: title }");
    EXPECT_FALSE(Find("title").Get<ContentSizeFitter>());
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
    // Only the automatic set-up depends on the canvas; an element added by hand still gets its
    // fitter.
    BehaviourOf<ResponsiveUIManager>().AddResponsiveElement(Find("title").Item());
    EXPECT_TRUE(Find("title").Get<ContentSizeFitter>());
}

}  // namespace
