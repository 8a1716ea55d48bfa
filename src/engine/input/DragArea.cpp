/*
 * A press only records its place and takes the parent as the dragged element; the drag begins with
 * the first move that gets far enough away. From then on the one `drag` event goes to the
 * `DragHandler` of whatever element `pointerDrag` names. A release looks for a `DropHandler` under
 * the pointer, and `EndDrag` then closes the drag, as it also does when the grab is lost.
 */
#include "engine/input/DragArea.h"

#include <QCursor>

#include "engine/input/HitTest.h"

namespace {

// Compared with the horizontal plus the vertical distance, so 3 across and 1 down is enough.
constexpr double startDistance = 4;

template <class Handler>
Handler* HandlerOn(const Element& element) {
    if (!element) return nullptr;
    for (QObject* child : element.Item()->children()) {
        if (auto* handler = dynamic_cast<Handler*>(child)) return handler;
    }
    return nullptr;
}

DropHandler* DropHandlerAt(QQuickWindow& window, QPointF point) {
    const auto takesThePointer = [](QQuickItem* item) {
        const bool isText = item->inherits("QQuickText");  // A text listens for clicks on links, and ignores the rest.
        return HandlerOn<DropHandler>(item) || (item->acceptedMouseButtons() != Qt::NoButton && !isText);
    };
    // The walk upwards lets a child that takes clicks stand for the parent that holds the handler.
    for (Element hit = TopmostAt(window.contentItem(), point, takesThePointer); hit; hit = hit.Parent()) {
        if (auto* handler = HandlerOn<DropHandler>(hit)) return handler;
    }
    return nullptr;
}

}  // namespace

// Qt Quick hands a touch to an item that takes only the mouse as mouse events, so these serve both.
DragArea::DragArea(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setKeepMouseGrab(true);
    setKeepTouchGrab(true);
    setCursor(Qt::OpenHandCursor);
}

void DragArea::mousePressEvent(QMouseEvent* mouse) {
    // Closes a drag that is still open with its own data, before `drag` is overwritten.
    EndDrag();
    drag = {.position = mouse->scenePosition(), .pointerDrag = parentItem()};
}

void DragArea::mouseMoveEvent(QMouseEvent* mouse) {
    drag.delta = mouse->scenePosition() - drag.position;
    // Returning before `position` is updated lets small moves add up, and the first step then
    // covers the whole way from the press.
    if (!isDragging && drag.delta.manhattanLength() < startDistance) return;
    drag.position = mouse->scenePosition();
    if (!std::exchange(isDragging, true)) {
        if (auto* handler = HandlerOn<DragHandler>(drag.pointerDrag)) handler->OnBeginDrag(drag);
    }
    if (auto* handler = HandlerOn<DragHandler>(drag.pointerDrag)) handler->OnDrag(drag);
}

void DragArea::mouseReleaseEvent(QMouseEvent* mouse) {
    drag.position = mouse->scenePosition();
    if (auto* handler = isDragging ? DropHandlerAt(*window(), drag.position) : nullptr) handler->OnDrop(drag);
    EndDrag();
}

void DragArea::EndDrag() {
    // The exchange makes a second call do nothing, so a release followed by a lost grab ends the
    // drag once.
    if (!std::exchange(isDragging, false)) return;
    if (auto* handler = HandlerOn<DragHandler>(drag.pointerDrag)) handler->OnEndDrag(drag);
}
