#pragma once

#include "app_support/Answering.h"

inline Fields MultipleChoice(const Value& question, const Value& choices, const Value& answer) {
    return {{"questionType", "multipleChoice"}, {"question", question}, {"choices", choices}, {"answer", answer}};
}
inline Fields TrueOrFalse(const Value& answer) {
    return {{"questionType", "trueOrFalse"}, {"question", "A loop can run many times."}, {"answer", answer}};
}
inline Fields Matching(const Value& items, const Value& answers) {
    return {{"questionType", "matchingType"}, {"question", items}, {"answer", answers}};
}
inline Fields Debugging(const Value& sentence, const Value& choices, const Value& answer) {
    return {{"questionType", "debugging"}, {"question", sentence}, {"choices", choices}, {"answer", answer}};
}

/// A question view under a header as high as a screen's.
class BoardFixture : public Answering<AppTest> {
protected:
    void Present(const Fields& record, PlayedAs playedAs = PlayedAs::Level) {
        if (!app) {
            OpenQml(R"(
                Backdrop { anchors.fill: parent }
                TopBar { width: parent.width; title: "A question" }
                QuestionView { anchors { fill: parent; topMargin: 210 } instructionsTxt.text: "Answer the question." })");
        }
        Board().isTest = playedAs == PlayedAs::Test;
        Board().Present(Question::Parse(record, playedAs), [this] {
            if (const auto verdict = Board().Submit()) verdicts << verdict->isCorrect;
        });
        Settle();
    }

    [[nodiscard]] QuestionBoard& Board() const { return BehaviourOf<QuestionBoard>(); }

    QList<bool> verdicts;
};
