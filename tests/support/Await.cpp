/*
 * Spins the Qt event loop so that a test can wait for asynchronous results in plain sequential
 * code.
 */
#include "support/Await.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

bool ProcessEventsUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    // Wakes the loop for conditions that no event announces.
    QTimer nudge;
    nudge.start(5);
    for (const QDeadlineTimer deadline(limit); !condition();) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // `processEvents` alone does not carry out a `deleteLater` here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}
