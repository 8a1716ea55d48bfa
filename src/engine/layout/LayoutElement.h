#pragma once

#include "engine/layout/LayoutComponent.h"

/// Overrides the sizes that its element asks of a layout group or a size fitter. A negative value overrides nothing.
class LayoutElement : public LayoutComponent {
    Q_OBJECT
    QML_ELEMENT

public:
    LAYOUT_SETTING(bool, ignoreLayout, false)
    LAYOUT_SETTING(double, minWidth, -1)
    LAYOUT_SETTING(double, minHeight, -1)
    LAYOUT_SETTING(double, preferredWidth, -1)
    LAYOUT_SETTING(double, preferredHeight, -1)
    LAYOUT_SETTING(double, flexibleWidth, -1)
    LAYOUT_SETTING(double, flexibleHeight, -1)
};
