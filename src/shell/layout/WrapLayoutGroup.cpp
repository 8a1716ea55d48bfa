/*
 * Breaks the children into rows and places them in the same pass. Each layout step of the class
 * runs this whole pass again, so the result follows the item's current width.
 */
#include "shell/layout/WrapLayoutGroup.h"

#include "engine/elements/Label.h"
#include "engine/layout/LayoutElement.h"

void WrapLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    Wrap();
}

void WrapLayoutGroup::Wrap() {
    double x = 0;
    double y = 0;
    auto rowStart = children.begin();
    for (auto child = children.begin(); child != children.end(); ++child) {
        const double width = WishOf(*child, Qt::Horizontal);
        // The test for x > 0 keeps a child wider than the item in a row of its own. With width
        // 300, spacing 10 and children of 120, x is 260 at the third child; 380 is too wide, so a
        // row of 250 is placed first.
        if (x > 0 && x + width > Item()->width()) {
            y += PlaceRow({rowStart, child}, x - spacingX, y) + spacingY;
            x = 0;
            rowStart = child;
        }
        x += width + spacingX;
    }
    PlaceRow({rowStart, children.end()}, x - spacingX, y);
}

double WrapLayoutGroup::PlaceRow(std::span<const Element> row, double width, double y) const {
    double x = (Item()->width() - width) * Alignment(Qt::Horizontal);
    double rowHeight = 0;
    for (const Element& child : row) {
        Place(child, Qt::Horizontal, x, WishOf(child, Qt::Horizontal));
        x += child.Width() + spacingX;
        rowHeight = std::max(rowHeight, WishOf(child, Qt::Vertical));
    }
    // Heights need a second loop, as the tallest wish is known only after the first.
    for (const Element& child : row) {
        if (auto* wish = child.Get<LayoutElement>()) wish->minHeight = wish->preferredHeight = rowHeight;
        Place(child, Qt::Vertical, y, WishOf(child, Qt::Vertical));
        Label::Of(child).Centre();
    }
    return rowHeight;
}

double WrapLayoutGroup::WishOf(const Element& child, Qt::Orientation axis) {
    const double preferred = LayoutSizes::Of(child, axis).preferred;
    return preferred > 0 ? preferred : SizeOf(child, axis);
}
