/*
 * Hides the scroll view when the screen starts and shows it after the delay; navigation comes from
 * the base class.
 */
#pragma once

#include "shell/navigation/NavigatingScreen.h"

class AboutManager : public NavigatingScreen {
    Q_OBJECT
    QML_ELEMENT

public:
    ELEMENT(Panel, aboutScrollView)
    SETTING(float, animationDelay, 0.5)

private:
    void Start() override { StartRoutine(RevealText()); }

    Task<> RevealText() {
        aboutScrollView.Hide();
        co_await Seconds(animationDelay);
        aboutScrollView.Show();
    }
};
