#pragma once

#include "engine/layout/LayoutGroup.h"

/// Children one after the other. A child whose size the group controls gets what it asks for, or less down to its
/// minimum when room is short; any other keeps its own size. Expanding shares out the room that is left.
class LinearLayoutGroup : public LayoutGroup {
    Q_OBJECT
    QML_ANONYMOUS

public:
    LAYOUT_SETTING(double, spacing, 0)
    LAYOUT_SETTING(bool, childControlWidth, false)
    LAYOUT_SETTING(bool, childControlHeight, false)
    LAYOUT_SETTING(bool, childForceExpandWidth, false)
    LAYOUT_SETTING(bool, childForceExpandHeight, false)

    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override { Arrange(Qt::Horizontal); }
    void CalculateLayoutInputVertical() override { heights = Measure(Qt::Vertical); }
    void SetLayoutVertical() override { Arrange(Qt::Vertical); }

protected:
    explicit LinearLayoutGroup(Qt::Orientation direction) : direction(direction) {}

private:
    [[nodiscard]] bool Controls(Qt::Orientation axis) const;
    [[nodiscard]] LayoutSizes SizesOf(const Element& child, Qt::Orientation axis) const;
    [[nodiscard]] LayoutSizes Measure(Qt::Orientation axis) const;
    void Arrange(Qt::Orientation axis);
    void ArrangeAlong();
    void ArrangeAcross(Qt::Orientation axis);
    void PlaceInCell(const Element& child, Qt::Orientation axis, double start, double length) const;

    const Qt::Orientation direction;
};

class VerticalLayoutGroup : public LinearLayoutGroup {
    Q_OBJECT
    QML_ELEMENT

public:
    VerticalLayoutGroup() : LinearLayoutGroup(Qt::Vertical) {}
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
    Q_OBJECT
    QML_ELEMENT

public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Qt::Horizontal) {}
};
