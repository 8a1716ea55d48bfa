/*
 * Finds an item by searching the tree depth first, children before their parent and the front ones
 * first.
 */
#include "engine/input/HitTest.h"

#include <algorithm>

QQuickItem* TopmostAt(QQuickItem* root, QPointF scenePoint, const std::function<bool(QQuickItem*)>& counts) {
    const auto* group = Element(root).Get<CanvasGroup>();
    const bool inside = root->contains(root->mapFromScene(scenePoint));
    if (!root->isVisible() || (group && !group->blocksRaycasts) || (root->clip() && !inside)) return nullptr;

    QList<QQuickItem*> children = root->childItems();
    // Stable, so that among siblings of equal z the later one, which is drawn on top, comes first
    // in reverse.
    std::ranges::stable_sort(children, {}, &QQuickItem::z);
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (QQuickItem* hit = TopmostAt(*child, scenePoint, counts)) return hit;
    }
    return inside && counts(root) ? root : nullptr;
}
