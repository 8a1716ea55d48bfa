#pragma once

#include "live/quiz/LiveRecords.h"

/// It has no choices, or exactly "True" and "False" in any case and order.
[[nodiscard]] bool IsTrueFalse(const Live::Question& question);

/// Where "True" or "False" stands in the stored order of a true/false question.
[[nodiscard]] int StoredIndexOf(const Live::Question& question, bool label);

/// Whether "True" is the right label of a true/false question.
[[nodiscard]] bool IsTrueCorrect(const Live::Question& question);

/// The seconds left for the open question by the device's clock, which may be wrong: never more than the limit.
[[nodiscard]] float SecondsLeft(const GameSession& session, const QDateTime& now);

/// Faster earns more, and a right answer never earns less than 10.
[[nodiscard]] int PointsFor(bool correct, float secondsLeft, float timeLimit);

/// Highest score first; equal scores keep their order, and get ranks of their own.
[[nodiscard]] QList<PlayerScore> RankingOf(const QList<Participant>& participants);
