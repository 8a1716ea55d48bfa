#pragma once

#include <QObject>
#include <functional>

/// Runs `action` on the event loop when the process is asked to end (Ctrl-C, `kill`, a closed terminal).
void OnQuitSignal(QObject* owner, std::function<void()> action);
