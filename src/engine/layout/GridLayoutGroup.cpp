/*
 * Arranges children in equal cells, in passes that build on each other. The horizontal ones
 * collect the children, ask for a width and place the columns in the width that the element has by
 * then. The number of rows, and with it the height, follows from that width, so it must be settled
 * before the vertical passes.
 */
#include "engine/layout/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    // Asks for about as many columns as rows: 5 children give 3 columns.
    const int columnsOfASquare = static_cast<int>(std::ceil(std::sqrt(Count())));
    widths = {.minimum = TotalPadding(Qt::Horizontal) + cellSize.width(),
              .preferred = TotalPadding(Qt::Horizontal) + Span(columnsOfASquare, Qt::Horizontal)};
}

void GridLayoutGroup::SetLayoutHorizontal() {
    const double start = StartOf(Span(Columns(), Qt::Horizontal), Qt::Horizontal);
    for (int index = 0; index < Count(); ++index) {
        const int column = index % Columns();
        Place(children[index], Qt::Horizontal, start + column * (cellSize + spacing).width(), cellSize.width());
    }
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const double height = TotalPadding(Qt::Vertical) + Span(Rows(), Qt::Vertical);
    heights = {.minimum = height, .preferred = height};
}

void GridLayoutGroup::SetLayoutVertical() {
    const double start = StartOf(Span(Rows(), Qt::Vertical), Qt::Vertical);
    for (int index = 0; index < Count(); ++index) {
        const int row = index / Columns();
        Place(children[index], Qt::Vertical, start + row * (cellSize + spacing).height(), cellSize.height());
    }
}

int GridLayoutGroup::Columns() const {
    constexpr double tolerance = 0.001;
    // The last column needs no gap after it, so one gap is added to the room: 320 with cells of
    // 100 and gaps of 10 gives 330 / 110 = 3 columns.
    const double fitting =
        (Room(Qt::Horizontal) + spacing.width() + tolerance) / std::max(1.0, (cellSize + spacing).width());
    // At least 1 even without children, because `Rows` divides by it.
    return std::max(1, std::min(static_cast<int>(fitting), Count()));
}

double GridLayoutGroup::Span(int cells, Qt::Orientation axis) const {
    const QSizeF span = cellSize * cells + spacing * std::max(0, cells - 1);
    return axis == Qt::Horizontal ? span.width() : span.height();
}
