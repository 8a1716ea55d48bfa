/*
 * Adapts a screen to the display by setting its canvas scaler and giving its layout groups, labels
 * and grids common presets. Awake finds the canvas and sets the scaler, and one frame end after
 * Start the elements are collected and changed. From then on a new screen size leads to a rebuild
 * of the collected elements. The original scaler and grid cell sizes are remembered, the first to
 * be put back in OnDestroy, the second so that repeated setups start from the same size.
 */
#include "shell/layout/ResponsiveUIManager.h"

#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/GridLayoutGroup.h"
#include "engine/layout/LinearLayoutGroup.h"
#include "shell/layout/SceneElements.h"

namespace {

// A name with "text" counts only for a label without a layout group. A name with "label" or
// "title" counts for any element, so a plain item called "TitleBar" gets a fitter too.
bool WantsFitter(const ResponsiveUIManager::ResponsiveElement& managed) {
    const QString name = managed.element.Name().toLower();
    return (managed.label && !managed.layoutGroup && name.contains("text")) || name.contains("label") ||
           name.contains("title");
}

}  // namespace

void ResponsiveUIManager::Awake() {
    if (autoFindCanvas && !targetCanvas) targetCanvas = ScaledCanvas::Above(Item());
    if (targetCanvas) {
        // Has to be read before `SetupCanvasScaler` replaces it, since OnDestroy puts this one
        // back.
        canvasScaler = targetCanvas->Scaler();
        SetupCanvasScaler();
        Note("Canvas scaler configured successfully");
    } else {
        Note("No canvas found for responsive UI setup", Log::Level::Warning);
    }
    isInitialized = true;
    lastScreenSize = GetEngine().ScreenSize();
    connect(&GetEngine(), &Engine::screenSizeChanged, this, [this] { StartRoutine(WatchScreenSize()); });
}

void ResponsiveUIManager::Start() {
    StartRoutine([this]() -> Task<> {
        co_await EndOfFrame();
        SetupElements();
    });
}

// Only the scaler is put back. Presets, label settings and added fitters stay on their elements.
void ResponsiveUIManager::OnDestroy() {
    if (targetCanvas && canvasScaler) targetCanvas->SetScaler(*canvasScaler);
}

// Adding an element twice lists it twice. The next `SetupElements` empties the list, and then
// keeps the element only if its own search finds it.
void ResponsiveUIManager::AddResponsiveElement(QObject* object) {
    const Element element = qobject_cast<QQuickItem*>(object);
    if (!element) return;
    Manage(element);
    Note("Added responsive element: " + element.Name());
}

// Ends the rebuilds of this element with the others, but does not undo what `MakeResponsive`
// changed on it.
void ResponsiveUIManager::RemoveResponsiveElement(QObject* object) {
    const Element element = qobject_cast<QQuickItem*>(object);
    std::erase_if(responsiveElements, [&](const auto& managed) { return managed.element.Item() == element.Item(); });
    Note("Removed responsive element: " + element.Name());
}

void ResponsiveUIManager::SetMatchWidthOrHeight(float match) {
    // Values out of range are pulled to the nearest end, so 1.4 becomes 1.
    matchWidthOrHeight = std::clamp(match, 0.0F, 1.0F);
    SetupCanvasScaler();
}

void ResponsiveUIManager::RefreshResponsiveElements() {
    SetupElements();
    if (isInitialized) StartRoutine(RefreshLayouts());
}

void ResponsiveUIManager::SetupCanvasScaler() {
    if (!targetCanvas || !canvasScaler) return;
    targetCanvas->SetScaler({referenceResolution, screenMatchMode, matchWidthOrHeight});
    const QString resolution = Format("({0}, {1})", referenceResolution.width(), referenceResolution.height());
    Note(Format("Canvas scaler setup: Resolution={0}, Match={1}", resolution, matchWidthOrHeight));
}

void ResponsiveUIManager::SetupElements() {
    if (!isInitialized) return Note("ResponsiveUIManager not yet initialized, skipping setup", Log::Level::Warning);
    // Cleared before the canvas is checked, so a missing canvas leaves the list empty, whereas a
    // call before Awake leaves it as it was.
    responsiveElements.clear();
    if (!targetCanvas) return Note("No target canvas available for responsive setup", Log::Level::Warning);

    // The app's canvas also carries other scenes and the overlay, which are not this screen's to change.
    const bool isAppCanvas = targetCanvas == &GetEngine().Canvas();
    for (const Element& element : DeclaredDescendants(isAppCanvas ? SceneRootOf(Item()) : Element(targetCanvas))) {
        Manage(element);
    }
    Note(Format("Setup complete for {0} responsive elements", responsiveElements.size()));
}

void ResponsiveUIManager::Manage(const Element& element) {
    const Label label = Label::Of(element);
    // The size and font size are noted here, before `MakeResponsive` changes the element.
    responsiveElements.push_back({element, element.Get<LayoutGroup>(), label, element.Get<ContentSizeFitter>(),
                                  element.Size(), label.FontSize()});
    MakeResponsive(responsiveElements.back());
}

void ResponsiveUIManager::MakeResponsive(ResponsiveElement& managed) {
    const QString name = managed.element.Name();
    if (setupLayoutGroups && managed.layoutGroup) {
        ApplyPreset(*managed.layoutGroup);
        Note(Format("Setup layout group: {0} on {1}", managed.layoutGroup->metaObject()->className(), name));
    }
    if (enableTextAutoSizing && managed.label) {
        managed.label.SetAutoSize(defaultMinFontSize, defaultMaxFontSize);
        managed.label.SetWordWrap(true);
        managed.label.SetEllipsis();
        Note(Format("Setup text auto-sizing: {0} (min:{1}, max:{2})", name, defaultMinFontSize, defaultMaxFontSize));
    }
    // An existing fitter keeps its fits. One added by an earlier setup is found by `Manage` and is
    // not added again.
    if (!managed.fitter && WantsFitter(managed)) {
        managed.fitter = managed.element.Add<ContentSizeFitter>();
        managed.fitter->SetFits(ContentSizeFitter::FitMode::PreferredSize, ContentSizeFitter::FitMode::PreferredSize);
    }
    managed.isConfigured = true;
    Note("Made responsive: " + name);
}

// A vertical group sizes and stretches its children across their width, a horizontal one across
// their height. Neither controls its own direction, so `CSFData::AxesOfParentGroup` reports no
// axis for a group with this preset, and its children's fitters do not conflict with it.
void ResponsiveUIManager::ApplyPreset(LayoutGroup& group) {
    if (auto* linear = qobject_cast<LinearLayoutGroup*>(&group)) {
        const bool vertical = qobject_cast<VerticalLayoutGroup*>(linear) != nullptr;
        linear->spacing = defaultSpacing;
        linear->childControlWidth = linear->childForceExpandWidth = vertical;
        linear->childControlHeight = linear->childForceExpandHeight = !vertical;
        linear->childAlignment = vertical ? LayoutGroup::Anchor::UpperCenter : LayoutGroup::Anchor::MiddleLeft;
        linear->SetPadding(defaultPadding);
    } else if (auto* grid = qobject_cast<GridLayoutGroup*>(&group)) {
        grid->spacing = {defaultSpacing, defaultSpacing};
        grid->childAlignment = LayoutGroup::Anchor::UpperLeft;
        // Both sides scale by the width ratio, which keeps the cell's proportions: a 200 by 100
        // cell on a screen 3840 wide, with a reference width of 1920, becomes 400 by 200.
        grid->cellSize = OriginalCellSize(*grid) * (GetEngine().ScreenSize().width() / referenceResolution.width());
        grid->SetPadding(defaultPadding);
    }
}

QSizeF ResponsiveUIManager::OriginalCellSize(GridLayoutGroup& grid) {
    // `try_emplace` keeps the first size it was given. Scaling the current size instead would add
    // up over repeated setups, with 200 going to 400 and then to 800 at a ratio of 2.
    const auto [found, isNew] = originalCellSizes.try_emplace(&grid, grid.cellSize);
    // The key is an address, which a later grid may be given again. Erasing it with the grid keeps
    // the new one from getting the old size.
    if (isNew) connect(&grid, &QObject::destroyed, this, [this, key = &grid] { originalCellSizes.erase(key); });
    return found->second;
}

Task<> ResponsiveUIManager::WatchScreenSize() {
    // The width and the height change one after the other, and are looked at together.
    co_await NextFrame();
    const QSize size = GetEngine().ScreenSize();
    // If width and height each started a routine, the first stores the new size and goes on, and
    // the second finds it unchanged and stops.
    if (std::exchange(lastScreenSize, size) == size) co_return;
    Note(Format("Screen size changed to: {0}x{1}", size.width(), size.height()));
    co_await RefreshLayouts();
}

Task<> ResponsiveUIManager::RefreshLayouts() {
    // Lets the current frame finish before the elements are rebuilt in the order of the list.
    co_await EndOfFrame();
    for (const ResponsiveElement& managed : responsiveElements) GetEngine().Layouts().RebuildNow(managed.element);
    Note("Layout refresh completed");
}

void ResponsiveUIManager::Note(const QString& line, Log::Level level) const {
    if (enableLogging) Log::Write(level, "[ResponsiveUI] " + line);
}
