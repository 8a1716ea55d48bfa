/*
 * Works out question kinds, label places, time, points and ranks from the records alone, with no
 * store or screen. A true/false question without choices counts "True" as index 0 and "False" as
 * 1.
 */
#include "live/quiz/LiveRules.h"

#include <cmath>

#include "platform/Format.h"

namespace {

bool IsLabel(const QString& choice, bool label) {
    return choice.compare(ToText(label), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool IsTrueFalse(const Live::Question& question) {
    // Reads `choices` unchecked, so the test for absence has to stay first in the line below.
    const auto offers = [&](bool label) { return question.choices->contains(ToText(label), Qt::CaseInsensitive); };
    return !question.choices || (question.choices->size() == 2 && offers(true) && offers(false));
}

int StoredIndexOf(const Live::Question& question, bool label) {
    const bool isFirst = question.choices ? IsLabel(question.choices->value(0), label) : label;
    return isFirst ? 0 : 1;
}

bool IsTrueCorrect(const Live::Question& question) {
    const QStringList choices = question.choices.value_or(QStringList());
    const int index = question.correctAnswer;
    // With "False", "True" stored and index 1, "True" is right. Without choices, or with an index
    // outside them, only 0 means "True".
    return index >= 0 && index < choices.size() ? IsLabel(choices[index], true) : index == 0;
}

float SecondsLeft(const GameSession& session, const QDateTime& now) {
    // A clock that runs behind the start gives a negative time, which counts as 0 elapsed.
    const double elapsed = static_cast<double>(session.currentQuestionStartedAt.ToDateTime().msecsTo(now)) / 1000;
    return static_cast<float>(std::max(0.0, session.timeLimit - std::max(0.0, elapsed)));
}

int PointsFor(bool correct, float secondsLeft, float timeLimit) {
    constexpr int fewestPoints = 10;
    if (!correct) return 0;
    if (timeLimit <= 0) return fewestPoints;
    // With 5 of 20 seconds left the share is 0.25, so 25 points; 1 second gives 5, raised to 10.
    const float share = 1 - (timeLimit - secondsLeft) / timeLimit;
    // Halves go to the even neighbour.
    return std::max(fewestPoints, static_cast<int>(std::nearbyint(share * 100)));
}

QList<PlayerScore> RankingOf(const QList<Participant>& participants) {
    QList<PlayerScore> ranking;
    ranking.reserve(participants.size());
    for (const Participant& player : participants) ranking.append({player.uid, player.displayName, player.score});
    std::ranges::stable_sort(ranking, std::greater(), &PlayerScore::score);
    for (int rank = 1; PlayerScore & row : ranking) row.rank = rank++;
    return ranking;
}
