/*
 * Sets the width or the height of its element to the minimum or preferred size that
 * `LayoutSizes::Of` reports, and leaves an unconstrained axis alone.
 */
#include "engine/layout/ContentSizeFitter.h"

void ContentSizeFitter::SetFits(FitMode horizontal, FitMode vertical) {
    horizontalFit = horizontal;
    verticalFit = vertical;
    SetDirty();
}

void ContentSizeFitter::Fit(Qt::Orientation axis) const {
    const FitMode mode = axis == Qt::Horizontal ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) return;
    const LayoutSizes sizes = LayoutSizes::Of(Item(), axis);
    const double size = mode == FitMode::MinSize ? sizes.minimum : sizes.preferred;
    axis == Qt::Horizontal ? Item()->setWidth(size) : Item()->setHeight(size);
}

void ContentSizeFitter::Awake() {
    LayoutComponent::Awake();
    // Without a layout group the preferred size comes from the implicit one, so a change there
    // needs a new fit.
    connect(Item(), &QQuickItem::implicitWidthChanged, this, &LayoutComponent::SetDirty);
    connect(Item(), &QQuickItem::implicitHeightChanged, this, &LayoutComponent::SetDirty);
}
