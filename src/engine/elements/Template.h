#pragma once

#include <QQmlComponent>

#include "engine/elements/Element.h"

/// A handle to a QML `Component` from which a screen makes cards, rows and buttons.
class Template : public ScreenBound {
public:
    Template(QQmlComponent* component = nullptr) : component(component) {}
    operator QQmlComponent*() const { return component; }

    /// The template that `element` was made from, or an unset one.
    [[nodiscard]] static Template Of(Element element);

    /// Makes an element last under `parent`; unset when the template or the parent is. `prepare` runs before the
    /// element's bindings and before its behaviours wake.
    Element Instantiate(Element parent, const std::function<void(QQuickItem*)>& prepare = {}) const;

private:
    QPointer<QQmlComponent> component;
};
