/*
 * Shows one question at a time on a real board and records how its submissions are judged. Tests
 * call Present, answer through the inherited helpers and then read `verdicts`.
 */
#pragma once

#include "app_support/Answering.h"
#include "app_support/QuestionRecords.h"
#include "course/words/Sentence.h"

/// `{blank, "x=;", line break}`
inline void PrintTo(const SentenceToken& token, std::ostream* out) {
    *out << '{' << (token.hasBlank ? "blank, " : "") << testing::PrintToString(token.text);
    if (token.end == u'\n') *out << ", line break";
    if (token.end == u'\t') *out << ", tab";
    *out << '}';
}

/// A question view under a header as high as a screen's.
class BoardFixture : public Answering<AppTest> {
protected:
    void Present(const Fields& record, PlayedAs playedAs = PlayedAs::Level) {
        // The view is opened once and reused by later calls in the same test.
        if (!app) {
            OpenQml(R"(
                Backdrop { anchors.fill: parent }
                TopBar { width: parent.width; title: "A question" }
                QuestionView { anchors { fill: parent; topMargin: 210 } instructionsTxt.text: "Answer the question." })");
        }
        Board().isTest = playedAs == PlayedAs::Test;
        Board().Present(Question::Parse(record, playedAs), [this] {
            // Submit returns nothing for an incomplete answer, so such a press leaves no entry.
            if (const auto verdict = Board().Submit()) verdicts << verdict->isCorrect;
        });
        Settle();
    }

    [[nodiscard]] QuestionBoard& Board() const { return BehaviourOf<QuestionBoard>(); }

    // Grows across questions, so a test that presents several clears it or expects the sum.
    QList<bool> verdicts;
};
