#pragma once

#include <QQuickItem>
#include <functional>

#include "engine/Behaviour.h"

/// Lets the pointer reach what lies behind its element, as it must behind something that is being dragged.
class CanvasGroup : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    SETTING(bool, blocksRaycasts, true)
};

/// The topmost active item under `root` that lies at `scenePoint`, is not clipped away there, and `counts`.
[[nodiscard]] QQuickItem* TopmostAt(QQuickItem* root, QPointF scenePoint,
                                    const std::function<bool(QQuickItem*)>& counts);
