/*
 * Shows a lesson's slides as a column of pictures, downloaded one after another. `Start` takes the
 * title and the addresses from `SceneData` and runs `LoadSlides` as a routine, which makes a row
 * for each address and waits for its picture before going on. A failed download is logged and the
 * next slide follows. `FitHeight` derives each row's height from its width and the picture's
 * proportions.
 */
#include "course/slides/LessonSlidesViewer.h"

#include "data/SceneData.h"
#include "engine/layout/LayoutElement.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "platform/Log.h"
#include "protocol/Failure.h"
#include "shell/navigation/SceneNames.h"

bool IsPhoneScreen(QSize screen) {
    // The cast keeps the ratio from being an integer division. 1200x2400 gives 0.5 and counts as a
    // phone despite its width; 1600x2560 gives 0.625 and does not.
    return screen.width() <= 1080 || static_cast<double>(screen.width()) / screen.height() < 0.6;
}

void LessonSlidesViewer::Start() {
    if (!SceneData::lessonTitle.isEmpty()) lessonTitleText.SetText(SceneData::lessonTitle);
    // Wired before the early return, so a lesson without slides can still be left.
    backButton.OnClick([this] { Scenes().Load(SceneName::topics); });
    if (SceneData::lessonSlides.isEmpty()) return Log::Warning("LessonSlidesViewer: no slides to show.");
    ApplyResponsiveSpacing();
    StartRoutine(LoadSlides(SceneData::lessonSlides));
}

// Takes the list by value, since the coroutine goes on after the caller's expression has ended;
// `LoadImageIntoImage` does the same.
Task<> LessonSlidesViewer::LoadSlides(QStringList addresses) {
    for (const QString& address : addresses) {
        const Element row = slideTemplate.Instantiate(slidesParent);
        if (!qobject_cast<RawImage*>(row.Item())) {
            Log::Error("The slide template must have an image.");
            continue;
        }
        connect(row, &QQuickItem::widthChanged, this, &LessonSlidesViewer::UpdateDividerWidth);
        // Decoding takes the main thread, so what is there already gets drawn first.
        co_await NextFrame();
        co_await LoadImageIntoImage(address, row.As<ImageView>());
    }
    UpdateDividerWidth();
    RebuildLayout();
}

Task<> LessonSlidesViewer::LoadImageIntoImage(QString url, ImageView targetImage) {
    try {
        const QImage picture = co_await needs->http.GetPicture(url);
        targetImage.SetPicture(picture);
        // Again whenever the row's width changes, as when the device is turned.
        const auto fit = [this, targetImage, size = picture.size()] { FitHeight(targetImage, size); };
        connect(targetImage, &QQuickItem::widthChanged, this, fit);
        // The signal reports only later changes, so the first fit is made directly.
        fit();
        RebuildLayout();
    } catch (const Failure& failure) {
        Log::Error("Failed to load slide: {0} — {1}", failure.what(), url);
    }
}

void LessonSlidesViewer::FitHeight(const ImageView& slide, QSize picture) const {
    auto* layout = slide.Get<LayoutElement>();
    if (!layout) return;
    // A row that has not been laid out yet has no width, so the screen's stands in until
    // `widthChanged` brings the real one.
    const double width = slide.Width() > 0 ? slide.Width() : GetEngine().ScreenSize().width();
    // A 1600x900 picture in a row 800 wide gets a height of 450.
    layout->preferredHeight = width * picture.height() / picture.width();
    layout->SetDirty();
}

void LessonSlidesViewer::ApplyResponsiveSpacing() const {
    auto* group = slidesParent.Get<VerticalLayoutGroup>();
    if (!group) return;
    const bool isPhone = IsPhoneScreen(GetEngine().ScreenSize());
    group->spacing = isPhone ? 10 : 30;
    group->SetDirty();
    Log::Info(isPhone ? "📱 Phone detected → spacing set to 10" : "🖥 Tablet detected → spacing set to 30");
}

void LessonSlidesViewer::UpdateDividerWidth() const {
    const std::vector<Element> slides = slidesParent.Children();
    // The first slide sets the width; without slides the divider keeps its own.
    if (!slides.empty()) divider.SetWidth(slides.front().Width());
}

void LessonSlidesViewer::RebuildLayout() const {
    GetEngine().Layouts().Flush();
    if (slidesParent) GetEngine().Layouts().RebuildNow(slidesParent);
}
