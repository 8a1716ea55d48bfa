/*
 * Makes a canvas cover its parent while its content is laid out in units of its own. `Fit` takes
 * the scale from the parent's size and sets the canvas's size to the parent's divided by that
 * scale, again whenever the parent's size or the scaler changes.
 */
#include "engine/ScaledCanvas.h"

#include <cmath>

double CanvasScaler::ScaleFactorFor(QSizeF screen) const {
    // `Fit` divides by the result, so an empty size must not lead to a scale of zero.
    if (referenceResolution.isEmpty() || screen.isEmpty()) return 1;
    const double byWidth = screen.width() / referenceResolution.width();
    const double byHeight = screen.height() / referenceResolution.height();
    // A reference of 1280x800 on 1920x1080 gives 1.5 and 1.35; the smaller makes the canvas about
    // 1422x800 units.
    if (screenMatchMode == ScreenMatchMode::Expand) return std::min(byWidth, byHeight);
    if (screenMatchMode == ScreenMatchMode::Shrink) return std::max(byWidth, byHeight);
    // Blended as ratios, so that twice the width and half the height cancel out.
    return std::pow(byWidth, 1 - matchWidthOrHeight) * std::pow(byHeight, matchWidthOrHeight);
}

ScaledCanvas::ScaledCanvas(QQuickItem* parent) : QQuickItem(parent) {
    setTransformOrigin(TopLeft);
    FollowParent();
}

ScaledCanvas* ScaledCanvas::Above(QQuickItem* item) {
    while (item && !qobject_cast<ScaledCanvas*>(item)) item = item->parentItem();
    return static_cast<ScaledCanvas*>(item);
}

void ScaledCanvas::SetScaler(const CanvasScaler& value) {
    scaler = value;
    Fit();
}

void ScaledCanvas::componentComplete() {
    QQuickItem::componentComplete();
    // An item made by QML gets its parent only after its constructor has run, so the call there
    // found none.
    FollowParent();
}

void ScaledCanvas::FollowParent() {
    if (!parentItem()) return;
    connect(parentItem(), &QQuickItem::widthChanged, this, &ScaledCanvas::Fit);
    connect(parentItem(), &QQuickItem::heightChanged, this, &ScaledCanvas::Fit);
    Fit();
}

void ScaledCanvas::Fit() {
    if (!parentItem()) return;
    setScale(scaler.ScaleFactorFor(parentItem()->size()));
    setSize(parentItem()->size() / scale());
}
