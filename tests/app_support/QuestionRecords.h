/*
 * Builds the field maps of four kinds of question, told apart by `questionType`; values go in
 * unchecked, so a test can also build a malformed record.
 */
#pragma once

#include "protocol/Value.h"

// Question records as the teacher's tool writes them.

inline Fields MultipleChoice(const Value& question, const Value& choices, const Value& answer) {
    return {{"questionType", "multipleChoice"}, {"question", question}, {"choices", choices}, {"answer", answer}};
}
inline Fields TrueOrFalse(const Value& answer) {
    return {{"questionType", "trueOrFalse"}, {"question", "A loop can run many times."}, {"answer", answer}};
}
// The items go under `question`, and there is no `choices` field.
inline Fields Matching(const Value& items, const Value& answers) {
    return {{"questionType", "matchingType"}, {"question", items}, {"answer", answers}};
}
inline Fields Debugging(const Value& sentence, const Value& choices, const Value& answer) {
    return {{"questionType", "debugging"}, {"question", sentence}, {"choices", choices}, {"answer", answer}};
}
