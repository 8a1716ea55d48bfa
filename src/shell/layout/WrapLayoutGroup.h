#pragma once

#include <span>

#include "engine/layout/LayoutGroup.h"

/// Children from left to right, in as many rows as it takes. It ignores its padding and asks for no size of its own:
/// its owner sets that.
class WrapLayoutGroup : public LayoutGroup {
    Q_OBJECT
    QML_ELEMENT

public:
    WrapLayoutGroup() { childAlignment = Anchor::UpperCenter; }

    LAYOUT_SETTING(double, spacingX, 10)
    LAYOUT_SETTING(double, spacingY, 10)

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { Wrap(); }
    void SetLayoutHorizontal() override { Wrap(); }
    void SetLayoutVertical() override { Wrap(); }

private:
    void Wrap();
    /// Returns the row's height.
    double PlaceRow(std::span<const Element> row, double width, double y) const;
    [[nodiscard]] static double WishOf(const Element& child, Qt::Orientation axis);
};
