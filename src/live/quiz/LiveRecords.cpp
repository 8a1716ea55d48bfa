/*
 * Converts the records of a live quiz to and from the store's field maps. Each `FromFields` reads
 * through a `Reader`, which puts a default in place of a missing field, and `ToFields` writes the
 * members back under the same names. The names must therefore agree in both directions: a misspelt
 * one raises no error and simply reads as empty, 0 or false. Two members are handled apart:
 * `choices`, which may be absent, and the session's `id`, which comes from the document.
 */
#include "live/quiz/LiveRecords.h"

using namespace Qt::StringLiterals;

namespace {

/// Reads fields by the rule that these records share: what is missing or null is empty.
struct Reader {
    QString Text(const QString& name) const { return Read(name, &Value::AsText); }
    int Int(const QString& name) const { return Read(name, &Value::AsInt); }
    bool Bool(const QString& name) const { return Read(name, &Value::AsBool); }
    Timestamp Time(const QString& name) const { return Read(name, &Value::AsTimestamp); }
    Array List(const QString& name) const { return Read(name, &Value::AsArray); }

    // `T` follows from the accessor that is passed in, so the default always has the matching
    // type: a missing "timeLimit" gives 0 and a missing "title" an empty string. A value that is
    // present goes to the accessor, which deals with a wrong type.
    template <class T>
    T Read(const QString& name, T (Value::*as)() const) const {
        const auto field = fields.find(name);
        return field == fields.end() || field->IsNull() ? T() : ((*field).*as)();
    }

    // Only a reference, so the map must outlive the reader.
    const Fields& fields;
};

}  // namespace

Live::Question Live::Question::FromFields(const Fields& fields) {
    const Reader read{fields};
    Live::Question question{.id = read.Text("id"),
                            .text = read.Text("text"),
                            .correctAnswer = read.Int("correctAnswer"),
                            .explanation = read.Text("explanation")};
    // Tested apart from the reader, since `List` would turn a missing field into an empty list.
    // `IsTrueFalse` takes absent choices for a true/false question, but not an empty list.
    if (!fields.value("choices").IsNull()) question.choices = TextForms(read.List("choices"));
    return question;
}

Fields Live::Question::ToFields() const {
    Fields fields{{"id", id}, {"text", text}, {"correctAnswer", correctAnswer}, {"explanation", explanation}};
    // Left out when absent, so that a question read back is still a true/false question.
    if (choices) fields.insert("choices", *choices);
    return fields;
}

GameSession GameSession::FromDocument(const DocumentSnapshot& document) {
    // Kept in a variable because the reader refers to it until the last field is read.
    const Fields fields = document.AllFields();
    const Reader read{fields};
    GameSession session{.id = document.Id(),
                        .title = read.Text("title"),
                        .joinCode = read.Text("joinCode"),
                        .timeLimit = read.Int("timeLimit"),
                        .maxParticipants = read.Int("maxParticipants"),
                        .status = read.Text("status"),
                        .currentQuestionIndex = read.Int("currentQuestionIndex"),
                        .isQuestionActive = read.Bool("isQuestionActive"),
                        .joinLocked = read.Bool("joinLocked"),
                        .createdAt = read.Time("createdAt"),
                        .currentQuestionStartedAt = read.Time("currentQuestionStartedAt"),
                        .adminId = read.Text("adminId")};
    // Every entry is converted and none is skipped, so places in the list match the stored ones,
    // on which `currentQuestionIndex` depends.
    for (const Value& question : read.List("questions"))
        session.questions << Live::Question::FromFields(question.AsMap());
    return session;
}

Fields GameSession::ToFields() const {
    Array questionFields;
    for (const Live::Question& question : questions) questionFields.append(question.ToFields());
    // `id` is not among the fields, so whoever stores this must choose the document by it.
    return {{"title", title},
            {"joinCode", joinCode},
            {"timeLimit", timeLimit},
            {"maxParticipants", maxParticipants},
            {"questions", questionFields},
            {"status", status},
            {"currentQuestionIndex", currentQuestionIndex},
            {"isQuestionActive", isQuestionActive},
            {"joinLocked", joinLocked},
            {"createdAt", createdAt},
            {"currentQuestionStartedAt", currentQuestionStartedAt},
            {"adminId", adminId}};
}

// The uid comes from the field and not from the document's id, so a record that lacks the field
// gets an empty uid.
Participant Participant::FromFields(const Fields& fields) {
    // This runs for the whole class on every change of a score, so the names are not made anew each time.
    const Reader read{fields};
    return {.uid = read.Text(u"uid"_s),
            .displayName = read.Text(u"displayName"_s),
            .score = read.Int(u"score"_s),
            .connected = read.Bool(u"connected"_s),
            .ready = read.Bool(u"ready"_s),
            .joinedAt = read.Time(u"joinedAt"_s)};
}

Fields Participant::ToFields() const {
    return {{"uid", uid},     {"displayName", displayName}, {"score", score}, {"connected", connected},
            {"ready", ready}, {"joinedAt", joinedAt}};
}

// A missing `selectedChoice` reads as 0, which is also the place of the first choice; the two
// cannot be told apart afterwards.
Answer Answer::FromFields(const Fields& fields) {
    const Reader read{fields};
    return {.uid = read.Text("uid"),
            .questionIndex = read.Int("questionIndex"),
            .selectedChoice = read.Int("selectedChoice"),
            .choiceText = read.Text("choiceText"),
            .submittedAt = read.Time("submittedAt"),
            .isCorrect = read.Bool("isCorrect"),
            .pointsEarned = read.Int("pointsEarned")};
}

Fields Answer::ToFields() const {
    return {{"uid", uid},
            {"questionIndex", questionIndex},
            {"selectedChoice", selectedChoice},
            {"choiceText", choiceText},
            {"submittedAt", submittedAt},
            {"isCorrect", isCorrect},
            {"pointsEarned", pointsEarned}};
}

PlayerScore PlayerScore::FromFields(const Fields& fields) {
    const Reader read{fields};
    // Filled by position, so this must follow the order of the members in `PlayerScore`. Swapping
    // score and rank would still compile, as both are `int`.
    return {read.Text("uid"), read.Text("displayName"), read.Int("score"), read.Int("rank")};
}

Fields PlayerScore::ToFields() const {
    return {{"uid", uid}, {"displayName", displayName}, {"score", score}, {"rank", rank}};
}
