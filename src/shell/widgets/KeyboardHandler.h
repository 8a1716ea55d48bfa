#pragma once

#include "engine/Behaviour.h"
#include "platform/devices/OnScreenKeyboard.h"

/// Raises a panel while the on-screen keyboard is shown. The panel is placed by `x` and `y`, not by anchors.
class KeyboardHandler : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        OnScreenKeyboard& keyboard;
    };

    ELEMENT(Panel, panelToMove)

private:
    void Start() override;
    void Wake();
    Task<> MovePanel();

    Wired<Needs> needs{this};
    QPointF originalPosition;
    Routine moving;
};

// The same lift under its two other names.

class KeyboardHandler1 : public KeyboardHandler {
    Q_OBJECT
    QML_ELEMENT
};

class RegKeyboardHandler : public KeyboardHandler {
    Q_OBJECT
    QML_ELEMENT
};
