/*
 * Works out what an element asks of a layout, and marks the element in the layout queue when that
 * may have changed. Marks go through `SetDirty`, which lets them pass only between `Awake` and
 * `OnDestroy`.
 */
#include "engine/layout/LayoutComponent.h"

#include "engine/layout/LayoutElement.h"
#include "engine/layout/LayoutGroup.h"

LayoutSizes LayoutSizes::Of(const Element& element, Qt::Orientation axis) {
    if (!element) return {};
    const bool horizontal = axis == Qt::Horizontal;
    LayoutSizes sizes{.preferred = horizontal ? element.Item()->implicitWidth() : element.Item()->implicitHeight()};
    if (const auto* group = Enabled<LayoutGroup>(element)) sizes = group->Sizes(axis);
    if (const auto* wish = Enabled<LayoutElement>(element)) {
        const auto take = [](double& size, double wished) { size = wished >= 0 ? wished : size; };
        take(sizes.minimum, horizontal ? wish->minWidth : wish->minHeight);
        take(sizes.preferred, horizontal ? wish->preferredWidth : wish->preferredHeight);
        take(sizes.flexible, horizontal ? wish->flexibleWidth : wish->flexibleHeight);
    }
    // A minimum of 80 lifts a preferred size of 50 to 80.
    sizes.preferred = std::max(sizes.minimum, sizes.preferred);
    return sizes;
}

void LayoutComponent::SetEnabled(bool value) {
    if (value == enabled) return;
    // When switching off, the mark must come before the change, since `SetDirty` does nothing once
    // disabled. When switching on, this call does nothing and the signal below brings the mark.
    SetDirty();
    enabled = value;
    emit settingsChanged();
}

void LayoutComponent::SetDirty() {
    if (isAwake && enabled && Element(Item()).IsActive()) GetEngine().Layouts().Mark(Item());
}

void LayoutComponent::Awake() {
    isAwake = true;
    connect(this, &LayoutComponent::settingsChanged, this, &LayoutComponent::SetDirty);
    connect(Item(), &QQuickItem::visibleChanged, this, &LayoutComponent::SetDirty);
    SetDirty();
}

void LayoutComponent::OnDestroy() {
    // Comes first, because the mark is dropped once `isAwake` is false.
    SetDirty();
    isAwake = false;
}
