#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

/// How a canvas's units relate to the pixels of what it fills.
struct CanvasScaler {
    Q_GADGET
    QML_ANONYMOUS

public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  ///< Between the width's ratio (match 0) and the height's (match 1).
        Expand,              ///< The canvas is never smaller than the reference.
        Shrink,              ///< The canvas is never larger than the reference.
    };
    Q_ENUM(ScreenMatchMode)

    QSizeF referenceResolution;  ///< Empty: one unit is one pixel.
    ScreenMatchMode screenMatchMode = ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0;

    [[nodiscard]] double ScaleFactorFor(QSizeF screen) const;
};

/// Fills its parent, in units of its own. Its `scale` is the pixels of one unit.
class ScaledCanvas : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit ScaledCanvas(QQuickItem* parent = nullptr);

    /// The nearest canvas at or above `item`, or none.
    [[nodiscard]] static ScaledCanvas* Above(QQuickItem* item);

    [[nodiscard]] CanvasScaler Scaler() const { return scaler; }
    void SetScaler(const CanvasScaler& value);

private:
    void componentComplete() override;
    void FollowParent();
    void Fit();

    CanvasScaler scaler;
};
