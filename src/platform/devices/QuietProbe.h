#pragma once

#include <QScopeGuard>

/// Calls `probe` with Qt's warnings switched off: Qt Multimedia complains about every device that a machine lacks.
template <class Probe>
auto QuietProbe(Probe probe) {
    const auto handler = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const auto restore = qScopeGuard([handler] { qInstallMessageHandler(handler); });
    return probe();
}
