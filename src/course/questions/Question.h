#pragma once

#include <optional>

#include "protocol/Value.h"

enum class QuestionKind { MultipleChoice, TrueOrFalse, Matching, Debugging };

/// Levels and tests play the same records by slightly different rules.
enum class PlayedAs { Level, Test };

/// The kind that a record's `questionType` names, exactly as spelled; none for any other text.
[[nodiscard]] std::optional<QuestionKind> KindOf(const QString& questionType);

/// What makes a token of a debugging sentence a blank, in the order in which they are taken out of it.
[[nodiscard]] QStringList BlankMarkers();

/// A question record that a student could not answer. The message says why.
class UnanswerableQuestion : public Failure {
public:
    using Failure::Failure;
};

/// A question record that can be played.
struct Question {
    /// Throws `UnanswerableQuestion` for a record of no known kind, a malformed one, and one that leaves nothing to
    /// choose, match or fill. A level must also offer a right answer; a test then counts every answer as wrong.
    [[nodiscard]] static Question Parse(const Fields& record, PlayedAs playedAs);

    [[nodiscard]] bool HasOptions() const {
        return kind == QuestionKind::MultipleChoice || kind == QuestionKind::TrueOrFalse;
    }

    QuestionKind kind = QuestionKind::MultipleChoice;
    QString type;  ///< The kind as the record spells it.
    QString instruction;
    QString text;       ///< The question, or the sentence with its markers. Empty for matching.
    QStringList items;  ///< Matching: one for each row.
    Array choices;      ///< The options or the word bank, in stored order.
    /// The right option, the answer of each item, or the word of each blank.
    QStringList answers;
    bool hasSingleAnswer = false;  ///< Debugging: stored as one text instead of a list.
};

/// What came of a complete answer.
struct Verdict {
    bool isCorrect = false;
    int points = 0;     ///< One for each right pair of a matching question; any other is worth one.
    QStringList given;  ///< The chosen option, the answer of each row, or the word in each blank.
};

/// Exactly equal; for true or false, case does not matter.
[[nodiscard]] Verdict JudgeOption(const Question& question, const QString& chosen);
/// Pairs compare exactly. A level asks that every row is right, a test that every stored answer was matched.
[[nodiscard]] Verdict JudgePairs(const Question& question, const QStringList& chosen, PlayedAs playedAs);
/// The most points that a test gives for it.
[[nodiscard]] int PointsWorth(const Question& question);
