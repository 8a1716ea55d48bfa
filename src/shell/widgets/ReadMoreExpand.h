#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"

/// A block of text that shows its beginning, and all of it after Read More.
class ReadMoreExpand : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    ELEMENT(Element, textMask)
    ELEMENT(Label, textElement)
    ELEMENT(Button, readMoreButton)
    ELEMENT(Element, arrowIcon)
    SETTING(float, collapsedHeight, 100)
    SETTING(float, speed, 6)

    void Toggle();

private:
    void Start() override;
    void Retarget();
    Task<> Animate();

    bool expanded = false;
    double expandedHeight = 0;
    double targetHeight = 0;
    Routine animation;
};
