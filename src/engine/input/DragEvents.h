#pragma once

#include <QPointF>

#include "engine/elements/Element.h"

/// One step of a drag, in the window's pixels.
struct PointerEvent {
    QPointF position;
    QPointF delta;  ///< Since the previous step; for the first, since the press.
    /// What is being dragged. A begin-drag handler may put another element here, which then gets the later steps.
    Element pointerDrag;
};

/// A behaviour that is told when its element, which holds a `DragArea`, is dragged.
class DragHandler {
public:
    virtual void OnBeginDrag(PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    /// Comes after the drop, and also when the drag is broken off.
    virtual void OnEndDrag(const PointerEvent& event) = 0;

protected:
    ~DragHandler() = default;
};

/// A behaviour that is told when a drag ends over its element.
class DropHandler {
public:
    virtual void OnDrop(const PointerEvent& event) = 0;

protected:
    ~DropHandler() = default;
};
