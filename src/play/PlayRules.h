#pragma once

#include <QStringList>

#include "course/questions/Question.h"

/// What a won level earns: the full amount with every life left, and towards half of it as they go.
struct Reward {
    float lifeFactor = 0;
    float multiplier = 0;
    int xp = 0;
    int coins = 0;
};

[[nodiscard]] Reward RewardFor(int livesLeft, int maxLives);

/// The line that a hint adds to the instruction.
[[nodiscard]] QString HintFor(QuestionKind kind);

/// How far a lesson is done after a win, from 0 to 1. Unlike the figure after a test, it counts won levels only.
[[nodiscard]] float WonFraction(int completedLevels, int levels);

/// Whether `levelId` is the one level of the lesson that was still to be won.
[[nodiscard]] bool CompletesLesson(const QString& levelId, const QStringList& levels, const QStringList& wonBefore);
