#pragma once

#include "engine/Behaviour.h"
#include "platform/devices/OnScreenKeyboard.h"

/// For a form's scroll view: tells how much of the screen the on-screen keyboard covers, and keeps the focused control
/// in sight while the view shrinks to make room for it.
class FormViewport : public Behaviour {
    Q_OBJECT
    QML_ELEMENT
    /// In canvas units; 0 while the keyboard is hidden.
    Q_PROPERTY(double keyboardHeight MEMBER keyboardHeight NOTIFY keyboardHeightChanged)

public:
    struct Needs {
        OnScreenKeyboard& keyboard;
    };

    /// Scrolls to an element of the form, once the layout has followed what has just changed.
    Q_INVOKABLE void Reveal(QQuickItem* element);

signals:
    void keyboardHeightChanged();

private:
    void Start() override;
    void MeasureKeyboard();
    void KeepFocusInSight() const;

    Wired<Needs> needs{this};
    double keyboardHeight = 0;
};
