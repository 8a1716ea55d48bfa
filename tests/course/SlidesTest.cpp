/*
 * Opens a lesson's slides in the app and checks which pictures are shown, in which order and at
 * what size. The fixture's helpers build on each other: one opens the chapter page, the next goes
 * from there to the slides, and the shown pictures are then told apart by their pixel widths. A
 * plain test at the end covers the rule that decides what counts as a phone screen.
 */
#include "app_support/CourseTest.h"
#include "course/slides/LessonSlidesViewer.h"
#include "platform/Pictures.h"

using testing::ElementsAre;

namespace {

class Slides : public CourseTest {
protected:
    // Needs the chapter page to be open, as OpenFirstChapter and the back button leave it.
    void OpenSlides() {
        TapText("Hello, C++!");
        Tap("startLessonButton");
        WaitForScene(SceneName::lessonSlides);
    }

    void OpenFirstChapter() {
        SignIn();
        StoreResult("first-steps", "pretest");
        Open(SceneName::game);
        TapText("First Steps");
    }

    QString AddSlide(const QString& name, QSize size) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        return server.AddSlide(name, EncodePng(picture)).toString();
    }

    /// 0 for a row without a picture.
    [[nodiscard]] QList<int> PictureWidths() const {
        QList<int> widths;
        // Takes the width of the picture's own pixels, not of the row, so the number tells which
        // picture a row holds: 1000 stands for wide.png at any screen size.
        for (const Element& row : FindAll("slide")) widths << row.As<ImageView>().Shown().pixels.width();
        return widths;
    }
};

TEST_F(Slides, ALessonsSlidesAreShownAndDownloadedAgainAtEveryOpening) {
    OpenFirstChapter();
    OpenSlides();
    EXPECT_EQ(TextOf("lessonTitleText"), "Hello, C++!");
    EXPECT_THAT(PictureWidths(), testing::AllOf(testing::SizeIs(4), testing::Each(testing::Gt(0))));
    Review("slides");

    Tap("backButton");
    EXPECT_EQ(TextOf("topicTitle"), "First Steps");
    GoOffline();
    OpenSlides();
    // Four rows still appear, since the lesson's record is known, but the pictures seen a moment
    // ago are not reused.
    EXPECT_THAT(PictureWidths(), ElementsAre(0, 0, 0, 0));
    Review("slides-offline");
}

TEST_F(Slides, StandInNumberOrderAtTheirOwnAspectAndOneThatFailsLeavesAnEmptyRow) {
    const QString wide = AddSlide("wide.png", {1000, 500});
    const QString local = QUrl::fromLocalFile(server.DataFolder() + "/pictures/slides/wide.png").toString();
    // The keys sort by value as 1, 2, 3, 10, and "intro", which is no number, comes last. Sorted
    // as text, "10" would stand before "2".
    server.Merge("chapters/first-steps/lessons/hello",
                 {{"slides", Fields{{"10", AddSlide("tall.png", {100, 300})},
                                    {"2", server.AddSlide("corrupt.png", "not a picture").toString()},
                                    {"1", wide},
                                    {"3", local},
                                    {"intro", AddSlide("square.png", {50, 50})}}}});
    OpenFirstChapter();
    OpenSlides();

    // An assertion, because the row indexes used below rely on these five rows being there.
    ASSERT_THAT(PictureWidths(), ElementsAre(1000, 0, 0, 100, 50));
    EXPECT_EQ(log.Count("Failed to load slide: "), 2);
    const std::vector<Element> rows = FindAll("slide");
    for (const QSize screen : {QSize(360, 640), QSize(1280, 800)}) {
        SCOPED_TRACE(testing::PrintToString(screen));
        Resize(screen);
        Settle();
        // 1000 by 500 pixels gives a row half as high as it is wide, and 100 by 300 below gives
        // one three times as high.
        EXPECT_NEAR(rows[0].Height(), rows[0].Width() / 2, 0.01);
        EXPECT_NEAR(rows[3].Height(), rows[3].Width() * 3, 0.01);
        // Rows lie 10 apart, and a row whose picture failed keeps its place in the column.
        EXPECT_NEAR(rows[1].Item()->y(), rows[0].Height() + 10, 0.01);
        EXPECT_EQ(Find("divider").Width(), rows[0].Width());
    }
}

// The first size is nearly square, with a height of 1.11 times its width, so it passes by being
// narrow. The second reaches 1.75, while the third is wider and stays at 1.6.
TEST(SlideSpacing, ANarrowOrTallScreenCountsAsAPhone) {
    EXPECT_TRUE(IsPhoneScreen({1080, 1200}));
    EXPECT_TRUE(IsPhoneScreen({1200, 2100}));
    EXPECT_FALSE(IsPhoneScreen({1600, 2560}));
}

}  // namespace
