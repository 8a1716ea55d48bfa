/*
 * Lays out children in a row or column, one axis at a time: sizes are measured first, then cells
 * are placed from them. Along the group's direction the sizes add up; across it the largest
 * counts. Measuring and arranging both ask `SizesOf` about a child, so the cells agree with the
 * totals.
 */
#include "engine/layout/LinearLayoutGroup.h"

#include <algorithm>
#include <cmath>

void LinearLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    widths = Measure(Qt::Horizontal);
}

bool LinearLayoutGroup::Controls(Qt::Orientation axis) const {
    return axis == Qt::Horizontal ? childControlWidth : childControlHeight;
}

LayoutSizes LinearLayoutGroup::SizesOf(const Element& child, Qt::Orientation axis) const {
    const double own = SizeOf(child, axis);
    // A child that keeps its own size has equal minimum and preferred sizes, so a shortage of room
    // does not shrink its cell.
    LayoutSizes sizes = Controls(axis) ? LayoutSizes::Of(child, axis) : LayoutSizes{own, own, 0};
    // Expanding raises the weight to at least 1; a child that asks for 3 keeps 3.
    if (axis == Qt::Horizontal ? childForceExpandWidth : childForceExpandHeight)
        sizes.flexible = std::max(sizes.flexible, 1.0);
    return sizes;
}

LayoutSizes LinearLayoutGroup::Measure(Qt::Orientation axis) const {
    const bool along = axis == direction;
    const auto add = [along](double& total, double size) { total = along ? total + size : std::max(total, size); };
    LayoutSizes total;
    for (const Element& child : children) {
        const LayoutSizes sizes = SizesOf(child, axis);
        add(total.minimum, sizes.minimum);
        add(total.preferred, sizes.preferred);
        add(total.flexible, sizes.flexible);
    }
    // Three children with a spacing of 10 have gaps of 20. The check for an empty group keeps a
    // gap from being counted where there is no child.
    const double gaps = along && !children.empty() ? spacing * static_cast<double>(children.size() - 1) : 0;
    total.minimum += gaps + TotalPadding(axis);
    total.preferred += gaps + TotalPadding(axis);
    return total;
}

void LinearLayoutGroup::Arrange(Qt::Orientation axis) {
    axis == direction ? ArrangeAlong() : ArrangeAcross(axis);
}

void LinearLayoutGroup::ArrangeAlong() {
    const LayoutSizes total = Sizes(direction);
    const double length = SizeOf(Item(), direction);
    const double slack = total.preferred - total.minimum;
    // With a minimum of 100, a preferred size of 200 and a length of 150 this is 0.5, so each
    // child gets half of its own slack. Without slack it is 1, which avoids dividing by zero.
    const double granted = slack > 0 ? std::clamp((length - total.minimum) / slack, 0.0, 1.0) : 1;
    const double surplus = std::max(0.0, length - total.preferred);
    // Room that no child takes is left out of the content's length, so that `StartOf` can align
    // the children as one block.
    const double unused = total.flexible > 0 ? 0 : surplus;

    double position = StartOf(Room(direction) - unused, direction);
    for (const Element& child : children) {
        const LayoutSizes sizes = SizesOf(child, direction);
        // A surplus of 60 over weights 1 and 2 gives 20 and 40.
        const double share = total.flexible > 0 ? surplus * sizes.flexible / total.flexible : 0;
        const double cell = std::lerp(sizes.minimum, sizes.preferred, granted) + share;
        PlaceInCell(child, direction, position, cell);
        position += cell + spacing;
    }
}

void LinearLayoutGroup::ArrangeAcross(Qt::Orientation axis) {
    for (const Element& child : children) {
        const LayoutSizes sizes = SizesOf(child, axis);
        // The minimum wins over the room: a minimum of 50 in a room of 40 gives a cell of 50.
        const double cell =
            std::max(sizes.minimum, sizes.flexible > 0 ? Room(axis) : std::min(Room(axis), sizes.preferred));
        PlaceInCell(child, axis, StartOf(cell, axis), cell);
    }
}

void LinearLayoutGroup::PlaceInCell(const Element& child, Qt::Orientation axis, double start, double length) const {
    if (Controls(axis)) return Place(child, axis, start, length);
    // The child keeps its size and moves within the cell: 40 in a cell of 100 at an alignment of
    // 0.5 starts 30 in.
    Place(child, axis, start + (length - SizeOf(child, axis)) * Alignment(axis), std::nullopt);
}
