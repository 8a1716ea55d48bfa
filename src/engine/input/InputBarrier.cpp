/*
 * Holds input back in two ways. The pointer is stopped by the barrier itself, an item that accepts
 * buttons, wheel and hover. Keys are stopped by a filter on the window, which asks `Topmost` at
 * each key press whether a barrier is shown and where the focus is in relation to it.
 */
#include "engine/input/InputBarrier.h"

#include <QCursor>
#include <QQuickWindow>

#include "engine/ScaledCanvas.h"
#include "engine/input/HitTest.h"

namespace {

/// The next or previous tab stop inside `barrier`, or none.
QQuickItem* TabStopIn(const QQuickItem& barrier, QQuickItem* from, bool forward) {
    QSet<QQuickItem*> seen;
    // The focus chain runs in a circle, so meeting a stop again means that there is none inside
    // the barrier.
    for (QQuickItem* stop = from->nextItemInFocusChain(forward); stop && !seen.contains(stop);
         stop = stop->nextItemInFocusChain(forward)) {
        if (barrier.isAncestorOf(stop)) return stop;
        seen.insert(stop);
    }
    return nullptr;
}

// A filter sees a key press before the window handles it, and returning true drops it. The window
// is the guard's parent and so deletes it.
class KeyGuard : public QObject {
public:
    explicit KeyGuard(QQuickWindow& window) : QObject(&window), window(window) { window.installEventFilter(this); }

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        QQuickItem* root = window.contentItem();
        const QQuickItem* barrier = InputBarrier::Topmost(window);
        // With no focused item the root stands in, which counts as outside the barrier and not as
        // a pop-up.
        QQuickItem* focused = window.activeFocusItem() ? window.activeFocusItem() : root;
        // Pop-ups stand above the canvas, and so above every barrier.
        const bool inPopup = focused != root && !ScaledCanvas::Above(focused);
        if (!barrier || inPopup) return false;

        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return !barrier->isAncestorOf(focused);
        const bool forward = key == Qt::Key_Tab;
        if (QQuickItem* stop = TabStopIn(*barrier, focused, forward)) {
            stop->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        }
        // Tab is used up even when no stop was found, so the focus cannot move on to something
        // behind the barrier.
        return true;
    }

    QQuickWindow& window;
};

}  // namespace

InputBarrier::InputBarrier(QQuickItem* parent) : QQuickItem(parent) {
    setAcceptedMouseButtons(Qt::AllButtons);
    setAcceptHoverEvents(true);
    setCursor(Qt::ArrowCursor);
}

QQuickItem* InputBarrier::Topmost(const QQuickWindow& window) {
    QQuickItem* root = window.contentItem();
    return TopmostAt(root, root->boundingRect().center(),
                     [](QQuickItem* item) { return qobject_cast<InputBarrier*>(item) != nullptr; });
}

void InputBarrier::GuardKeysOf(QQuickWindow& window) {
    new KeyGuard(window);
}
