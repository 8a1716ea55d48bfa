/*
 * Builds a dropdown row for each matching item, with the same shuffled answers in each, and later
 * judges the selections. The dropdowns are kept in the order of the question's items, which is
 * what ties a selection to its item.
 */
#include "course/questions/Presenters.h"
#include "course/questions/Shuffles.h"

void MatchingPresenter::CreateRows(const Question& question) {
    board.Trace("Found {0} matching questions and {1} answers", question.items.size(), question.answers.size());
    // Only this copy is shuffled; the question's own answers keep the order in which they belong
    // to the items.
    QStringList shuffledAnswers = question.answers;
    ShuffleForward(shuffledAnswers, board.Random().Shared());

    matchingDropdowns.clear();
    for (const QString& item : question.items) {
        const Element row = board.matchingRowTemplate.Instantiate(board.matchingContainer);
        row.Find<Label>("matching-choices").SetText(item);
        matchingDropdowns.push_back(row.Find<Dropdown>("matching-dropdown"));
        // The prompt takes index 0, so a real answer has an index of 1 or more.
        matchingDropdowns.back().SetOptions(QStringList("Select Answer") + shuffledAnswers);
    }
    ResetMatchingVisuals();
}

std::optional<Verdict> MatchingPresenter::CheckMatchingAnswers(const Question& question) const {
    // One row still on its prompt is enough to return no verdict, and the dropdowns then stay open
    // for changes.
    if (std::ranges::any_of(matchingDropdowns, [](const Dropdown& list) { return list.SelectedIndex() <= 0; })) {
        board.isTest ? Log::Info("Not all matching pairs have been answered")
                     : board.Trace("Not all questions have been answered yet");
        return std::nullopt;
    }
    QStringList chosen;
    for (const Dropdown& list : matchingDropdowns) {
        // Taken before the append, so it is the index that the new selection gets.
        const qsizetype row = chosen.size();
        chosen << list.SelectedText();
        board.Trace("Question {0}: Selected='{1}', Correct='{2}'", row, chosen[row], question.answers.value(row));
        list.SetInteractable(false);
    }
    const Verdict verdict = JudgePairs(question, chosen, board.isTest ? PlayedAs::Test : PlayedAs::Level);
    verdict.isCorrect ? board.Trace("All matching answers correct! Level completed!")
                      : board.Trace("Matching incomplete: {0}/{1} correct", verdict.points, chosen.size());
    return verdict;
}

void MatchingPresenter::ResetMatchingVisuals() const {
    for (const Dropdown& list : matchingDropdowns) {
        list.SetInteractable(true);
        list.Select(0);
    }
}
