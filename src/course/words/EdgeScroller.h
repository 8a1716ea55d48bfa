#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/ScrollView.h"

/// Scrolls while a chip is held at the top or the bottom of its scroll view, for as long as a blank lies beyond that
/// edge. So every blank can be reached, and one that is in view never runs away from the finger.
class EdgeScroller {
public:
    explicit EdgeScroller(Behaviour& owner) : owner(owner) {}

    /// The chip from `bank` is now held at `position`, in the window's pixels.
    void Follow(Element bank, QPointF position);
    void Stop() const { scrolling.Stop(); }

private:
    /// -1 for up, 1 for down, 0 for neither.
    [[nodiscard]] int Direction() const;
    Task<> Scroll();

    Behaviour& owner;
    ScrollView view;
    QPointF pointer;
    Routine scrolling;
};
