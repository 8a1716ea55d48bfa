#pragma once

#include <cmath>

#include "engine/elements/Element.h"
#include "engine/tasks/FrameLoop.h"

/// Turns `element` clockwise, until the routine is stopped.
inline Task<> Spin(FrameLoop& frames, Element element, double degreesPerSecond = 180) {
    while (element) {
        const float seconds = co_await frames.NextFrame();
        element.SetRotation(std::fmod(element.Rotation() - degreesPerSecond * seconds, 360));
    }
}
