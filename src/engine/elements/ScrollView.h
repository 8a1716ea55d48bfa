#pragma once

#include "engine/elements/Element.h"

/// A `Flickable` that scrolls vertically, such as the theme's `ScrollArea`.
class ScrollView : public Element {
public:
    using Element::Element;

    /// The nearest one above `element`, or an unset one.
    [[nodiscard]] static ScrollView Around(Element element);

    /// How far the content is scrolled; below 0 while it is pulled down past its top.
    [[nodiscard]] double Position() const { return Read("contentY").toDouble() - Read("originY").toDouble(); }
    /// Stays within the content.
    void ScrollTo(double position) const;
    void OnScrolled(std::function<void()> action) const { Listen(SIGNAL(contentYChanged()), std::move(action)); }
};

/// Scrolls the views around `element` just far enough to show it.
void ScrollIntoView(Element element);
