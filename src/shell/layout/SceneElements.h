#pragma once

#include <QMetaEnum>

#include "engine/elements/Element.h"

/// Made by Qt's own C++ or by a QML file of the theme, and not declared by the scene.
[[nodiscard]] bool IsInnerPart(const Element& element);

/// The children that the scene declares under `element`. The inner parts of a control are looked through.
[[nodiscard]] std::vector<Element> DeclaredChildren(const Element& element);

/// Every active element that the scene declares below `element`, in hierarchy order.
[[nodiscard]] std::vector<Element> DeclaredDescendants(const Element& element);

/// The root of the scene that holds `element`.
[[nodiscard]] Element SceneRootOf(Element element);

template <class Enum>
[[nodiscard]] QString EnumName(Enum value) {
    return QMetaEnum::fromType<Enum>().valueToKey(static_cast<int>(value));
}
