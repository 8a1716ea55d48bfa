#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>

/// The elements whose layout waits for the next layout pass. There is one before the end of each frame, and one
/// before anything is drawn.
class LayoutQueue : public QObject {
    Q_OBJECT

public:
    void RunBeforeDrawing(QQuickItem* canvas);

    /// Has the layout that `item` takes part in rebuilt at the next pass.
    void Mark(QQuickItem* item);
    /// Lays out `item` and the groups nested in it at once.
    void RebuildNow(QQuickItem* item);
    /// Runs the pass now: every canvas is up to date afterwards.
    void Flush();

signals:
    void marked();

private:
    QList<QPointer<QQuickItem>> pending;
    QQuickItem* rebuilding = nullptr;
};
