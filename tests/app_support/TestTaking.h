#pragma once

#include "app_support/Answering.h"
#include "app_support/CourseTest.h"

/// A student's steps through a pre-test or a post-test.
class TestTaking : public Answering<CourseTest> {
protected:
    /// From the chapter page to the first question; `card` is "pretestCard" or "posttestCard".
    void StartTest(const QString& card) {
        Tap(card);
        Tap("startTestButton");
    }

    /// Answers every question that is left, rightly unless told how, up to the result panel.
    void FinishTest(const std::function<void()>& answer = {}) {
        while (IsShown("questionTypespanel")) {
            answer ? answer() : AnswerRightly();
            if (TextOf("submitButton") == "Submit") throw std::logic_error("The answer was not taken");
            Tap("submitButton");
        }
    }

    /// From the chapter page through a faultless test and back.
    void TakeTest(const QString& card) {
        StartTest(card);
        FinishTest();
        Tap("closeResultButton");
    }
};
