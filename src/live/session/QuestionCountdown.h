#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"

/// The time left for a question. It runs on frame time, so setting the device's clock does not change it.
class QuestionCountdown : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    ELEMENT(Label, timerText)
    ELEMENT(Slider, timerBar)

    /// Replaces the countdown that runs. With no time left, `onTimeUp` is called at once.
    void StartQuestionTimer(float secondsLeft, float timeLimit, std::function<void()> onTimeUp);
    /// Leaves the label and the bar as they are.
    void Stop();

    [[nodiscard]] bool IsTimerRunning() const { return isTimerRunning; }
    [[nodiscard]] float TimeRemaining() const { return timeRemaining; }

private:
    Task<> UpdateTimer(float timeLimit, std::function<void()> onTimeUp);

    bool isTimerRunning = false;
    float timeRemaining = 0;
    Routine timer;
};
