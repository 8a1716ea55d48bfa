#pragma once

#include <QtQml/qqmlregistration.h>

#include "engine/input/DragEvents.h"

/// Turns a mouse or a finger that is pressed on it into drag events for its parent's `DragHandler`. A scroll view
/// around it does not take the drag away. While disabled it lets the pointer through.
class DragArea : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DragArea(QQuickItem* parent = nullptr);

private:
    void mousePressEvent(QMouseEvent* mouse) override;
    /// It follows the press of a quick second drag, which would be lost if this were ignored.
    void mouseDoubleClickEvent(QMouseEvent* mouse) override { mouse->accept(); }
    void mouseMoveEvent(QMouseEvent* mouse) override;
    void mouseReleaseEvent(QMouseEvent* mouse) override;
    void mouseUngrabEvent() override { EndDrag(); }
    void touchUngrabEvent() override { EndDrag(); }
    void EndDrag();

    PointerEvent drag;
    bool isDragging = false;
};
