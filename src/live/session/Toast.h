#pragma once

#include "platform/Log.h"

/// The session screen's toasts go to the log; nothing is shown.
inline void ShowToast(const QString& message) {
    Log::Info("Toast: {0}", message);
}
