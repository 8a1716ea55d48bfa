#pragma once

#include "engine/layout/LayoutGroup.h"

/// Children in equal cells, row by row, as many to a row as fit.
class GridLayoutGroup : public LayoutGroup {
    Q_OBJECT
    QML_ELEMENT

public:
    LAYOUT_SETTING(QSizeF, cellSize, 100, 100)
    LAYOUT_SETTING(QSizeF, spacing, 0, 0)

    void CalculateLayoutInputHorizontal() override;
    void SetLayoutHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutVertical() override;

private:
    [[nodiscard]] int Count() const { return static_cast<int>(children.size()); }
    [[nodiscard]] int Columns() const;
    [[nodiscard]] int Rows() const { return (Count() + Columns() - 1) / Columns(); }
    /// The length of that many cells with the gaps between them.
    [[nodiscard]] double Span(int cells, Qt::Orientation axis) const;
};
