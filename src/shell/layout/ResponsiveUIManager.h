#pragma once

#include <map>

#include "engine/Behaviour.h"
#include "engine/ScaledCanvas.h"
#include "engine/elements/Label.h"
#include "platform/Log.h"

class ContentSizeFitter;
class GridLayoutGroup;
class LayoutGroup;

/// Scales a canvas with the screen and applies presets to the elements on it: spacing and padding for layout groups,
/// automatic sizes for labels, and fitters for text-like elements.
class ResponsiveUIManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct ResponsiveElement {
        Element element;
        QPointer<LayoutGroup> layoutGroup;
        Label label;
        QPointer<ContentSizeFitter> fitter;
        QSizeF originalSize;
        float originalFontSize = 0;
        bool isConfigured = false;
    };

    REFERENCE(ScaledCanvas, targetCanvas)
    SETTING(bool, autoFindCanvas, true)
    SETTING(QSizeF, referenceResolution, 1920, 1080)
    SETTING(CanvasScaler::ScreenMatchMode, screenMatchMode, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight)
    SETTING(float, matchWidthOrHeight, 0.5F)
    SETTING(bool, setupLayoutGroups, true)
    SETTING(double, defaultSpacing, 10)
    SETTING(double, defaultPadding, 10)
    SETTING(bool, enableTextAutoSizing, true)
    SETTING(float, defaultMinFontSize, 12)
    SETTING(float, defaultMaxFontSize, 72)
    SETTING(bool, enableLogging, false)

    Q_INVOKABLE void AddResponsiveElement(QObject* object);
    Q_INVOKABLE void RemoveResponsiveElement(QObject* object);
    Q_INVOKABLE void SetMatchWidthOrHeight(float match);
    Q_INVOKABLE void RefreshResponsiveElements();

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetupCanvasScaler();
    void SetupElements();
    void Manage(const Element& element);
    void MakeResponsive(ResponsiveElement& managed);
    void ApplyPreset(LayoutGroup& group);
    /// The grid's cell size when a preset first met it.
    QSizeF OriginalCellSize(GridLayoutGroup& grid);
    Task<> WatchScreenSize();
    Task<> RefreshLayouts();
    void Note(const QString& line, Log::Level level = Log::Level::Information) const;

    /// The canvas's scaler as it was found. Scenes share the canvas, so it is put back afterwards.
    std::optional<CanvasScaler> canvasScaler;
    QSize lastScreenSize;
    bool isInitialized = false;
    std::vector<ResponsiveElement> responsiveElements;
    /// Kept across set-ups, which each scale a grid's cells from this size rather than from the last scaled one.
    std::map<const QObject*, QSizeF> originalCellSizes;
};
