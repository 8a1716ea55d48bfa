#pragma once

#include <cmath>

#include "engine/elements/Element.h"
#include "engine/tasks/FrameLoop.h"

/// Turns `element` clockwise at half a turn a second, until the routine is stopped.
inline Task<> Spin(FrameLoop& frames, Element element) {
    while (element) {
        const float seconds = co_await frames.NextFrame();
        element.SetRotation(std::fmod(element.Rotation() - 180 * seconds, 360));
    }
}
