/*
 * Runs frames on demand with a one-shot timer. Waits are kept as promises; `Schedule` sets the
 * timer for the next frame or the earliest timed wait, and `RunFrame` resolves what is due and
 * schedules again.
 */
#include "engine/tasks/FrameLoop.h"

#include <algorithm>
#include <cmath>

// The last frame is set one frame back, so the first one requested is due at once.
FrameLoop::FrameLoop(const Clock& clock, Pace pace)
    : clock(clock), pace(pace), lastFrameAt(clock.Elapsed() - frameSeconds), awakeSince(clock.Elapsed()) {
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, &FrameLoop::RunFrame);
}

Future<float> FrameLoop::NextFrame() {
    RequestFrame();
    return frameWaits.emplace_back().GetFuture();
}

Future<> FrameLoop::EndOfFrame() {
    RequestFrame();
    return endWaits.emplace_back().GetFuture();
}

Future<> FrameLoop::Seconds(double seconds) {
    const Future<> wait = timedWaits.emplace(clock.Elapsed() + seconds, Promise<>())->second.GetFuture();
    Schedule();
    return wait;
}

void FrameLoop::RequestFrame() {
    if (std::exchange(frameRequested, true)) return;
    // Time spent asleep is not part of the next frame's duration.
    awakeSince = inFrame ? lastFrameAt : clock.Elapsed();
    Schedule();
}

void FrameLoop::RunFrame() {
    // A call from within a frame does nothing, so frames do not nest.
    if (std::exchange(inFrame, true)) return;
    const double now = clock.Elapsed();
    const auto duration = static_cast<float>(now - awakeSince);
    frameDuration = duration;
    lastFrameAt = now;
    // Cleared before any wait is resolved, so that a routine resumed below can request the next
    // frame.
    frameRequested = false;

    // Both are taken first, so that a wait begun in this frame lasts at least until the next.
    const auto updates = std::exchange(frameWaits, {});
    const auto firstNotDue = timedWaits.upper_bound(now);
    const std::vector<std::pair<double, Promise<>>> due(timedWaits.begin(), firstNotDue);
    timedWaits.erase(timedWaits.begin(), firstNotDue);

    emit frameStarted();
    for (const auto& [time, wait] : due) wait.Resolve();
    for (const auto& wait : updates) wait.Resolve(duration);
    emit frameUpdated();
    // Taken only now, so that an end-of-frame wait begun during the updates still ends in this
    // frame. One begun while these resolve goes into the emptied list, for the next.
    for (const auto& wait : std::exchange(endWaits, {})) wait.Resolve();
    emit frameEnded();

    inFrame = false;
    Schedule();
}

void FrameLoop::Schedule() {
    if (pace == Pace::Stepped || inFrame || (!frameRequested && timedWaits.empty())) return;
    constexpr double longestSleep = 3600;
    const double due = frameRequested ? lastFrameAt + frameSeconds : timedWaits.begin()->first;
    // Rounded up, so that the timer is not set short of the due time: 5.2 ms becomes 6. A wait of
    // two hours wakes the loop after one, in a frame that schedules the rest.
    timer.start(static_cast<int>(std::ceil(std::clamp(due - clock.Elapsed(), 0.0, longestSleep) * 1000)));
}
