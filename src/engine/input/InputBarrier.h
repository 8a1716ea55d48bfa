#pragma once

#include <QtQml/qqmlregistration.h>

#include <QQuickItem>

/// While it is shown, neither the pointer nor the keyboard reaches what lies behind it; only its own children can
/// be used. It is meant to fill the screen.
class InputBarrier : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit InputBarrier(QQuickItem* parent = nullptr);

    /// The topmost one that is shown, or none.
    [[nodiscard]] static QQuickItem* Topmost(const QQuickWindow& window);

    /// Keys go to the focused item and not to a place, so it takes the window to hold them back.
    static void GuardKeysOf(QQuickWindow& window);

private:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};
