#pragma once

#include <QColor>
#include <QStringList>

#include "engine/elements/Label.h"

// Handles to the theme's controls. Each `On...` holds one action: binding a new one replaces it.

class Control : public Element {
public:
    using Element::Element;

    [[nodiscard]] bool IsInteractable() const { return item && item->isEnabled(); }
    void SetInteractable(bool interactable) const { Write("enabled", interactable); }
};

/// `Pressable`, or a type built on it.
class Button : public Control {
public:
    using Control::Control;

    void OnClick(std::function<void()> action) const { Listen(SIGNAL(clicked()), std::move(action)); }
    void SetText(const QString& text) const { Write("text", text); }
    /// The colour of its face.
    void SetColor(const QColor& color) const { Write("color", color); }
};

/// `AppCheckBox`
class Toggle : public Control {
public:
    using Control::Control;

    [[nodiscard]] bool IsOn() const { return Read("checked").toBool(); }
    void OnChanged(std::function<void(bool)> action) const {
        Listen(SIGNAL(checkedChanged()), [self = *this, action = std::move(action)] { action(self.IsOn()); });
    }
};

/// `AppTextField`
class InputField : public Control {
public:
    using Control::Control;

    [[nodiscard]] QString Text() const { return Read("text").toString(); }
    /// Leaves the caret at the end, and counts as a change.
    void SetText(const QString& text) const { Write("text", text); }
    void SetMasked(bool masked) const { Write("masked", masked); }
    void Focus() const {
        if (item) item->forceActiveFocus();
    }
    void OnChanged(std::function<void(const QString&)> action) const {
        Listen(SIGNAL(textChanged()), [self = *this, action = std::move(action)] { action(self.Text()); });
    }
};

/// `AppDropdown`
class Dropdown : public Control {
public:
    using Control::Control;

    /// Selects the first of them.
    void SetOptions(const QStringList& options) const { Write("model", options); }
    [[nodiscard]] int SelectedIndex() const { return item ? Read("currentIndex").toInt() : -1; }
    [[nodiscard]] QString SelectedText() const { return Read("currentText").toString(); }
    void Select(int index) const { Write("currentIndex", index); }
    void OnChanged(std::function<void()> action) const { Listen(SIGNAL(activated(int)), std::move(action)); }
};

/// `AppProgressBar`. Its value is kept within its range, which is 0 to 1 until set.
class Slider : public Element {
public:
    using Element::Element;

    void SetRange(double from, double to) const {
        Write("from", from);
        Write("to", to);
    }
    [[nodiscard]] double Value() const { return Read("value").toDouble(); }
    void SetValue(double value) const { Write("value", value); }
};

/// `Icon` or `IconButton`, whose sprites are the glyph names of the icon font.
class IconView : public Element {
public:
    using Element::Element;

    void SetSprite(const QString& glyph) const { Write("glyph", glyph); }
};

/// An item with a QML function `trigger(name: string)` that plays its animations, as every `Pressable` has.
class Animator : public Element {
public:
    using Element::Element;

    void SetTrigger(const QString& name) const {
        if (item) QMetaObject::invokeMethod(item, "trigger", Q_ARG(QString, name));
    }
};
