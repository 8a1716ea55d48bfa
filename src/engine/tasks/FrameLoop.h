#pragma once

#include <QObject>
#include <QTimer>
#include <map>
#include <vector>

#include "platform/AppService.h"
#include "platform/Clock.h"
#include "platform/Future.h"

/// Makes frames for as long as something waits for one, and sleeps otherwise.
///
/// A frame runs in this order: `frameStarted`, the timed waits that are due, the waits for the next frame,
/// `frameUpdated`, the waits for the end of the frame, `frameEnded`.
class FrameLoop : public QObject, public AppService {
    Q_OBJECT

public:
    enum class Pace {
        RealTime,  ///< The loop runs its own frames.
        Stepped,   ///< Frames run only when `RunFrame` is called.
    };
    static constexpr double frameSeconds = 1.0 / 60;

    FrameLoop(const Clock& clock, Pace pace);

    /// Ends in the next frame, with that frame's duration in seconds. A loop around it is a per-frame update.
    [[nodiscard]] Future<float> NextFrame();
    /// Ends after the layout pass of this frame, or of the next one when that is already over.
    [[nodiscard]] Future<> EndOfFrame();
    [[nodiscard]] Future<> Seconds(double seconds);
    /// The duration of the frame that runs, or of the last one between frames.
    [[nodiscard]] float FrameDuration() const { return frameDuration; }

    void RequestFrame();
    /// False when the loop sleeps, for good or until a timed wait is due.
    [[nodiscard]] bool IsFrameRequested() const { return frameRequested; }
    void RunFrame();

signals:
    void frameStarted();
    void frameUpdated();
    void frameEnded();

private:
    void Schedule();

    const Clock& clock;
    const Pace pace;
    QTimer timer;
    bool frameRequested = false;
    bool inFrame = false;
    double lastFrameAt;
    double awakeSince;
    float frameDuration = frameSeconds;
    std::vector<Promise<float>> frameWaits;
    std::vector<Promise<>> endWaits;
    std::multimap<double, Promise<>> timedWaits;
};
