/*
 * Turns a stored record into a playable `Question` and judges what the student chose.
 * `Question::Parse` settles the kind first, then hands the record to the reader for options, pairs
 * or a sentence. A reader throws through `Require` at the first broken rule, so a caller gets a
 * complete question or none. Levels and tests share the readers: `isLevel` picks the fallback
 * texts and adds the checks that a level can be won. The judging functions work on the parsed
 * question alone and keep no state.
 */
#include "course/questions/Question.h"

#include "course/words/Sentence.h"
#include "platform/Log.h"

namespace {

void Require(bool condition, const QString& fault) {
    if (!condition) throw UnanswerableQuestion(fault);
}

// Whatever is neither null, a list nor a map passes, not only a text.
bool IsSingleValue(const Value& value) {
    return !value.IsNull() && !value.IsArray() && !value.IsMap();
}

QString TextOr(const Value& value, const QString& fallback) {
    return value.IsNull() ? fallback : value.ToText();
}

void ReadOptions(const Fields& record, bool isLevel, Question& question) {
    const Value text = record.value("question");
    Require(text.IsNull() || IsSingleValue(text), "The 'question' field is not a text");
    if (isLevel && text.IsNull()) Log::Error("[PlayLevelManager] No 'question' field found!");
    question.text = TextOr(text, isLevel ? "No question text available" : "Untitled");

    const Value answer = record.value("answer");
    // A level takes any single value as the answer, a test only a text. Otherwise the list stays
    // empty: the next line then rejects a level, while a test goes on and `JudgeOption` finds no
    // option equal to an answer.
    if (isLevel ? IsSingleValue(answer) : answer.IsText()) question.answers = {answer.ToText()};
    Require(!isLevel || !question.answers.isEmpty(), "No 'answer' field found!");

    if (question.kind == QuestionKind::TrueOrFalse) {
        // The record's own `choices` are not read for this kind.
        question.choices = isLevel ? Array{"True", "False"} : Array{"true", "false"};
        // `answers[0]` is evaluated only for a level, where the check above has made sure of an
        // entry; for a test, which may have none, `||` stops before it.
        Require(!isLevel || TextForms(question.choices).contains(question.answers[0], Qt::CaseInsensitive),
                "The answer is neither true nor false");
        return;
    }
    const Value choices = record.value("choices");
    // Without a list the options stay empty and the `Require` below throws. The warnings come
    // first, so the log tells an absent field from one of the wrong type.
    if (choices.IsArray()) {
        question.choices = choices.AsArray();
    } else if (isLevel) {
        Log::Warning("[PlayLevelManager] No choices found for this question.");
        Log::Warning("[PlayLevelManager] currentQuestionData contains 'choices': {0}", record.contains("choices"));
        if (record.contains("choices")) Log::Warning("[PlayLevelManager] choices type: {0}", choices.TypeName());
    }
    Require(!question.choices.isEmpty(), "There are no options to choose from");
    // A test counts such a question as wrong, but a level could not be won and would lock those behind it.
    Require(!isLevel || TextForms(question.choices).contains(question.answers[0]), "The answer is none of the options");
}

// Items and answers belong together by position: the answer at index 2 is the right one for the
// item at index 2.
void ReadPairs(const Fields& record, bool isLevel, Question& question) {
    const Value items = record.value("question");
    const Value answers = record.value("answer");
    Require(items.IsArray() && answers.IsArray(), "Invalid matching question data format!");
    question.items = TextForms(items.AsArray());
    question.answers = TextForms(answers.AsArray());
    Require(!question.items.isEmpty() && !question.answers.isEmpty(), "There is nothing to match");
    // A test still gives the points of the other rows, but a level could not be won.
    Require(!isLevel || question.answers.size() >= question.items.size(), "An item has no answer");
}

void ReadSentence(const Fields& record, bool isLevel, Question& question) {
    Require(IsSingleValue(record.value("question")), "No question text found for drag and drop!");
    question.text = record.value("question").ToText();

    const Value answer = record.value("answer");
    // Keeps only the stored form. Either way the words end up in `answers`, and an answer that is
    // neither text nor list leaves it empty, which is rejected below.
    question.hasSingleAnswer = answer.IsText();
    if (answer.IsText()) question.answers = {answer.AsText()};
    if (answer.IsArray()) question.answers = TextForms(answer.AsArray());

    if (record.value("choices").IsArray()) question.choices = record.value("choices").AsArray();
    Require(!question.choices.isEmpty(), "No choices found for drag and drop question!");
    // Counts blanks with the same split and markers that `SentencePresenter` builds the sentence
    // from, so both must change together.
    const auto blanks = std::ranges::count_if(SplitSentence(question.text, BlankMarkers()), &SentenceToken::hasBlank);
    Require(blanks > 0 && !question.answers.isEmpty(), "The sentence has no blank that expects a word");
    const QStringList bank = TextForms(question.choices);
    const auto isInBank = [&](const QString& word) { return bank.contains(word, Qt::CaseInsensitive); };
    // `mid` limits the check to answers that have a blank: with two blanks and three stored words,
    // the third may be absent from the bank. Case is ignored, so `Int` passes when the bank has
    // `int`.
    Require(!isLevel || std::ranges::all_of(question.answers.mid(0, blanks), isInBank),
            "A blank's word is not in the bank");
}

}  // namespace

std::optional<QuestionKind> KindOf(const QString& questionType) {
    if (questionType == "multipleChoice") return QuestionKind::MultipleChoice;
    if (questionType == "trueOrFalse") return QuestionKind::TrueOrFalse;
    if (questionType == "matchingType") return QuestionKind::Matching;
    if (questionType == "debugging") return QuestionKind::Debugging;
    return std::nullopt;
}

QStringList BlankMarkers() {
    return {"@", "[____]", "_____"};
}

Question Question::Parse(const Fields& record, PlayedAs playedAs) {
    const bool isLevel = playedAs == PlayedAs::Level;
    Question question;
    // Neither fallback is a known kind, so a record without a type is refused below, with the
    // fallback quoted in the message.
    question.type = TextOr(record.value("questionType"), isLevel ? "unknown" : "Untitled");
    question.instruction = TextOr(record.value("instruction"), isLevel ? "No instructions available." : "Untitled");
    const std::optional<QuestionKind> kind = KindOf(question.type);
    if (!kind) throw UnanswerableQuestion(Format("'{0}' is no known question type", question.type));
    // Must be set before the readers run, because `HasOptions` and `ReadOptions` branch on it.
    question.kind = *kind;

    if (question.HasOptions()) ReadOptions(record, isLevel, question);
    if (kind == QuestionKind::Matching) ReadPairs(record, isLevel, question);
    if (kind == QuestionKind::Debugging) ReadSentence(record, isLevel, question);
    return question;
}

Verdict JudgeOption(const Question& question, const QString& chosen) {
    // The options read "True" and "False" in a level but "true" and "false" in a test, and the
    // stored answer may be spelled either way. In multiple choice, `Int` for `int` is wrong.
    const auto sensitivity = question.kind == QuestionKind::TrueOrFalse ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool isCorrect = question.answers.contains(chosen, sensitivity);
    return {.isCorrect = isCorrect, .points = isCorrect ? 1 : 0, .given = {chosen}};
}

Verdict JudgePairs(const Question& question, const QStringList& chosen, PlayedAs playedAs) {
    int right = 0;
    // Stops at the shorter list, so a row without a stored answer scores nothing and is never read
    // past the end.
    for (qsizetype row = 0; row < std::min(chosen.size(), question.answers.size()); ++row) {
        if (chosen[row] == question.answers[row]) ++right;
    }
    // With three rows, all right, and four stored answers, a level needs 3 and is won, while a
    // test needs 4 and gives 3 points without counting as correct.
    const qsizetype needed = playedAs == PlayedAs::Level ? chosen.size() : question.answers.size();
    return {.isCorrect = right == needed, .points = right, .given = chosen};
}

int PointsWorth(const Question& question) {
    // For matching this is the count that `JudgePairs` needs in a test, so there a correct verdict
    // carries exactly these points.
    return question.kind == QuestionKind::Matching ? static_cast<int>(question.answers.size()) : 1;
}
