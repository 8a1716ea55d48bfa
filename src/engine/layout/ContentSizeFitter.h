#pragma once

#include "engine/layout/LayoutComponent.h"

/// Gives its element the size that the element's content asks for.
class ContentSizeFitter : public LayoutComponent {
    Q_OBJECT
    QML_ELEMENT

public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    Q_ENUM(FitMode)

    LAYOUT_SETTING(FitMode, horizontalFit, FitMode::Unconstrained)
    LAYOUT_SETTING(FitMode, verticalFit, FitMode::Unconstrained)

    void SetFits(FitMode horizontal, FitMode vertical);
    void Fit(Qt::Orientation axis) const;

private:
    void Awake() override;
};
