#include "engine/layout/LayoutQueue.h"

#include "engine/layout/ContentSizeFitter.h"
#include "engine/layout/LayoutGroup.h"

namespace {

/// Nested layouts settle in a few rounds; ones that fight each other must not hang the app.
constexpr int mostRounds = 8;

/// Takes part in Qt Quick's polishing, so that its layouts and ours settle together before a frame is drawn.
class Polisher : public QQuickItem {
public:
    Polisher(LayoutQueue& queue, QQuickItem* parent) : QQuickItem(parent), queue(queue) {
        connect(&queue, &LayoutQueue::marked, this, &QQuickItem::polish);
    }

private:
    void updatePolish() override { queue.Flush(); }
    LayoutQueue& queue;
};

QQuickItem* OutermostGroupAround(QQuickItem* item) {
    while (Enabled<LayoutGroup>(item->parentItem())) item = item->parentItem();
    return item;
}

/// Sizes are collected from the inside out.
void Measure(const Element& element, Qt::Orientation axis) {
    if (auto* group = Enabled<LayoutGroup>(element)) {
        for (const Element& child : element.Children()) Measure(child, axis);
        axis == Qt::Horizontal ? group->CalculateLayoutInputHorizontal() : group->CalculateLayoutInputVertical();
    }
    // Here already, because a group that does not control a child's size goes by the size that the child has.
    if (const auto* fitter = Enabled<ContentSizeFitter>(element)) fitter->Fit(axis);
}

/// Room is handed out from the outside in.
void Arrange(const Element& element, Qt::Orientation axis) {
    if (const auto* fitter = Enabled<ContentSizeFitter>(element)) fitter->Fit(axis);
    auto* group = Enabled<LayoutGroup>(element);
    if (!group) return;
    axis == Qt::Horizontal ? group->SetLayoutHorizontal() : group->SetLayoutVertical();
    for (const Element& child : element.Children()) Arrange(child, axis);
}

}  // namespace

void LayoutQueue::RunBeforeDrawing(QQuickItem* canvas) {
    new Polisher(*this, canvas->parentItem());
}

void LayoutQueue::Mark(QQuickItem* item) {
    // What a rebuild changes inside its own layout is no reason for another.
    const bool isOwnChange = rebuilding && item && (item == rebuilding || OutermostGroupAround(item) == rebuilding);
    if (!item || isOwnChange || pending.contains(item)) return;
    pending.append(item);
    emit marked();
}

void LayoutQueue::RebuildNow(QQuickItem* item) {
    if (!item) return;
    QQuickItem* outer = std::exchange(rebuilding, item);
    // Widths come first, since the height of wrapped text depends on them.
    for (const Qt::Orientation axis : {Qt::Horizontal, Qt::Vertical}) {
        Measure(item, axis);
        Arrange(item, axis);
    }
    rebuilding = outer;
}

void LayoutQueue::Flush() {
    for (int round = 0; round < mostRounds && !pending.isEmpty(); ++round) {
        QList<QPointer<QQuickItem>> roots;
        for (QQuickItem* item : std::exchange(pending, {})) {
            if (item && !roots.contains(OutermostGroupAround(item))) roots.append(OutermostGroupAround(item));
        }
        for (QQuickItem* root : roots) RebuildNow(root);
    }
}
