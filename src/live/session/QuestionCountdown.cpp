/*
 * Counts a question's seconds down by the frame time that NextFrame returns, drives the label and
 * the bar, and calls back at zero, with a new start stopping the routine before it.
 */
#include "live/session/QuestionCountdown.h"

#include <cmath>

#include "live/session/Toast.h"

void QuestionCountdown::StartQuestionTimer(float secondsLeft, float timeLimit, std::function<void()> onTimeUp) {
    Stop();
    timeRemaining = secondsLeft;
    isTimerRunning = true;
    timer = StartRoutine(UpdateTimer(timeLimit, std::move(onTimeUp)));
}

void QuestionCountdown::Stop() {
    timer.Stop();
    isTimerRunning = false;
}

Task<> QuestionCountdown::UpdateTimer(float timeLimit, std::function<void()> onTimeUp) {
    while (timeRemaining > 0) {
        // Rounded up: 0.4 seconds left still reads 1s.
        timerText.SetText(Format("{0}s", static_cast<qint64>(std::ceil(timeRemaining))));
        timerBar.SetValue(timeRemaining / timeLimit);
        timeRemaining -= co_await NextFrame();
    }
    timerText.SetText("Time's up!");
    timerBar.SetValue(0);
    onTimeUp();

    // IsTimerRunning stays true for this second, so by itself it does not mean that there is time
    // left.
    co_await Seconds(1);
    ShowToast("Waiting for other players...");
    isTimerRunning = false;
}
