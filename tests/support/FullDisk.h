#pragma once

#include <sys/resource.h>

#include <QScopeGuard>
#include <csignal>
#include <functional>

/// Nothing more can be written to a file while `step` runs, as on a full disk.
inline void OnAFullDisk(const std::function<void()>& step) {
    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    const auto restore = qScopeGuard([&] { setrlimit(RLIMIT_FSIZE, &usual); });
    const rlimit noRoom{0, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &noRoom);
    step();
}
