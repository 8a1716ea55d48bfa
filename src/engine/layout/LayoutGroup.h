#pragma once

#include <QMarginsF>

#include "engine/layout/LayoutComponent.h"

/// Places the children of its element, and does so again by itself whenever one comes, goes or changes its size.
/// The children must not be anchored. The element's own size is not its business; see `ContentSizeFitter`.
class LayoutGroup : public LayoutComponent {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use one of its kinds")
    /// Sets all four sides.
    Q_PROPERTY(double margins READ TopPadding WRITE SetPadding NOTIFY settingsChanged)

public:
    // Row by row, so that the column and the row follow from the value.
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    Q_ENUM(Anchor)

    LAYOUT_SETTING(Anchor, childAlignment, Anchor::UpperLeft)
    QMarginsF padding;

    [[nodiscard]] double TopPadding() const { return padding.top(); }
    void SetPadding(double all);

    /// What the group asks for, as of its last pass.
    [[nodiscard]] LayoutSizes Sizes(Qt::Orientation axis) const { return axis == Qt::Horizontal ? widths : heights; }

    // The four passes of a rebuild. The first, as it stands here, collects `children`.
    virtual void CalculateLayoutInputHorizontal();
    virtual void SetLayoutHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    void Awake() override;

    /// 0 at the left or top, 0.5 in the middle, 1 at the right or bottom.
    [[nodiscard]] double Alignment(Qt::Orientation axis) const;
    [[nodiscard]] double TotalPadding(Qt::Orientation axis) const;
    /// The element's size inside the padding.
    [[nodiscard]] double Room(Qt::Orientation axis) const;
    /// Where content of that length starts, by the padding and the alignment.
    [[nodiscard]] double StartOf(double length, Qt::Orientation axis) const;

    [[nodiscard]] static double SizeOf(const Element& element, Qt::Orientation axis);
    static void Place(const Element& child, Qt::Orientation axis, double position, std::optional<double> size);

    std::vector<Element> children;  ///< The active ones that do not ignore the layout.
    LayoutSizes widths;
    LayoutSizes heights;

private:
    void Watch(QQuickItem* item);
};
