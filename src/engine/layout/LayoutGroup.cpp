/*
 * Holds what the kinds of layout group share. The first pass gathers the children that take part,
 * and the helpers turn padding and alignment into positions for them. Signals from the element and
 * its children lead to `SetDirty`, so a change of size or visibility asks for another rebuild.
 */
#include "engine/layout/LayoutGroup.h"

#include "engine/layout/LayoutElement.h"

void LayoutGroup::SetPadding(double all) {
    padding = {all, all, all, all};
    emit settingsChanged();
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    children.clear();
    for (const Element& child : Element(Item()).Children()) {
        // Comes before the filter, so that a hidden child still asks for a rebuild when it is
        // shown.
        Watch(child);
        const auto* wish = Enabled<LayoutElement>(child);
        if (child.IsActive() && !(wish && wish->ignoreLayout)) children.push_back(child);
    }
}

void LayoutGroup::Awake() {
    LayoutComponent::Awake();
    Watch(Item());
    connect(Item(), &QQuickItem::childrenChanged, this, &LayoutComponent::SetDirty);
}

void LayoutGroup::Watch(QQuickItem* item) {
    for (const auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged,
                              &QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged}) {
        // Each rebuild passes here again for the same children, and the unique connection keeps
        // one change from calling `SetDirty` several times.
        connect(item, signal, this, &LayoutComponent::SetDirty, Qt::UniqueConnection);
    }
}

double LayoutGroup::Alignment(Qt::Orientation axis) const {
    // `MiddleRight` is 5, which gives row 1 and column 2, and so 0.5 down and 1 across.
    const auto [row, column] = std::div(static_cast<int>(childAlignment), 3);
    return (axis == Qt::Horizontal ? column : row) / 2.0;
}

double LayoutGroup::TotalPadding(Qt::Orientation axis) const {
    return axis == Qt::Horizontal ? padding.left() + padding.right() : padding.top() + padding.bottom();
}

double LayoutGroup::Room(Qt::Orientation axis) const {
    return SizeOf(Item(), axis) - TotalPadding(axis);
}

double LayoutGroup::StartOf(double length, Qt::Orientation axis) const {
    // With 10 of padding on the left and a room of 200, centred content of 80 starts at 10 + 120 *
    // 0.5 = 70. Content longer than the room makes the difference negative and, when centred,
    // sticks out equally on both sides.
    return (axis == Qt::Horizontal ? padding.left() : padding.top()) + (Room(axis) - length) * Alignment(axis);
}

double LayoutGroup::SizeOf(const Element& element, Qt::Orientation axis) {
    return axis == Qt::Horizontal ? element.Width() : element.Height();
}

void LayoutGroup::Place(const Element& child, Qt::Orientation axis, double position, std::optional<double> size) {
    QQuickItem* item = child;
    axis == Qt::Horizontal ? item->setX(position) : item->setY(position);
    if (size) axis == Qt::Horizontal ? item->setWidth(*size) : item->setHeight(*size);
}
