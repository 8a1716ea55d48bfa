#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "platform/StoredSettings.h"

/// The onboarding slides, which end on the sign-in screen.
class SlideManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        StoredSettings& settings;
    };

    ELEMENTS(Panel, slides)
    /// The Next button of each slide. A slide without one advances at once.
    ELEMENTS(Animator, buttonAnimators)
    SETTING(int, currentSlide, 0)

    Q_INVOKABLE void NextSlide();
    Q_INVOKABLE void SkipSlides();

private:
    void Start() override { ShowCurrentSlide(); }
    void ShowCurrentSlide();
    void Advance();

    Wired<Needs> needs{this};
};
