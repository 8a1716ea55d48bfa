/*
 * Turns each verdict into points and into an entry of the answer history, whose form depends on
 * the kind of question. Both recording methods take the question id from the current index, so
 * they must run before the session moves on.
 */
#include "course/exam/TestSession.h"

#include "data/TestHistoryRecord.h"
#include "platform/Format.h"

namespace {

// `value(0)` gives an empty string for an empty list, so a question without answers still makes an
// entry.
TestAnswerEntry::Choice ChoiceEntry(const QString& questionId, const Question& question, const Verdict& verdict) {
    return {.questionId = questionId,
            .questionType = question.type,
            .question = question.text,
            .studentAnswer = verdict.given.value(0),
            .correctAnswer = question.answers.value(0),
            .isCorrect = verdict.isCorrect};
}

}  // namespace

// The index counts from 0 and the display from 1: index 1 of 5 questions gives "2/5".
QString TestSession::Position() const {
    return Format("{0}/{1}", currentQuestionIndex + 1, Count());
}

void TestSession::Record(const Question& question, const Verdict& verdict, const Array& shownChoices) {
    score += verdict.points;
    if (question.HasOptions()) {
        answeredQuestions << ChoiceEntry(QuestionId(), question, verdict).ToFields(TextForms(shownChoices));
    } else if (question.kind == QuestionKind::Matching) {
        // The points double as the number of right pairs, so three right pairs out of five add 3
        // to the score.
        const TestAnswerEntry::Matching entry{.questionId = QuestionId(),
                                              .questions = question.items,
                                              .correctAnswers = question.answers,
                                              .studentAnswers = verdict.given,
                                              .correctCount = verdict.points,
                                              .isCorrect = verdict.isCorrect};
        answeredQuestions << entry.ToFields();
    } else {
        const TestAnswerEntry::Debugging entry{.questionId = QuestionId(),
                                               .question = question.text,
                                               .correctAnswers = question.answers,
                                               .studentAnswers = verdict.given,
                                               .isCorrect = verdict.isCorrect};
        answeredQuestions << entry.ToFields();
    }
}

void TestSession::RecordFallback(const Question& question, const Verdict& verdict, const Array& shownChoices) {
    score += verdict.points;
    Fields entry = ChoiceEntry(QuestionId(), question, verdict).ToFallbackFields(shownChoices);
    // Stores null for a question without answers, for which `ChoiceEntry` could only supply an
    // empty string.
    if (question.answers.isEmpty()) entry["correctAnswer"] = nullptr;
    answeredQuestions << entry;
}
