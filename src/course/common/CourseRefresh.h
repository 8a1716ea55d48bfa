#pragma once

#include "shell/widgets/PullToRefresh.h"

/// Pull-to-refresh as the hub and the topics screen have it: the icon turns with the pull, then spins to a sound.
[[nodiscard]] inline PullToRefresh::Variant CourseRefresh(QString startedLog, QString finishedLog,
                                                          std::function<Task<>()> reload) {
    return {.startedLog = std::move(startedLog),
            .finishedLog = std::move(finishedLog),
            .pullDegrees = 360,
            .spins = true,
            .playsSound = true,
            .reload = std::move(reload)};
}
