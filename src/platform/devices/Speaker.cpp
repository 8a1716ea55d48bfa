/*
 * Keeps the default sound device supplied from the mixer. The constructor opens the device as
 * 16-bit mono, and Feed fills whatever room its buffer has, on every timer tick and whenever the
 * mixer changes. The timer stops once nothing is audible, until the changed signal starts it
 * again.
 */
#include "platform/devices/Speaker.h"

#include <QAudioSink>
#include <QMediaDevices>

#include "platform/Log.h"
#include "platform/devices/QuietProbe.h"

namespace {

using namespace std::chrono_literals;

// At 22050 samples a second this is 2646 samples, or six feed intervals, so a late tick leaves no
// gap.
constexpr std::chrono::microseconds buffered = 120ms;
constexpr auto feedInterval = 20ms;

}  // namespace

Speaker::Speaker(AudioMixer& mixer) : mixer(mixer) {
    const QAudioDevice device = QuietProbe(&QMediaDevices::defaultAudioOutput);
    if (device.isNull()) {
        Log::Info("No sound device; running silently.");
        return;
    }
    QAudioFormat format;
    format.setSampleRate(AudioMixer::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    sink = std::make_unique<QAudioSink>(device, format);
    sink->setBufferSize(format.bytesForDuration(buffered.count()));
    stream = sink->start();
    if (!stream) {
        Log::Warning("The sound device could not be opened; running silently.");
        return;
    }

    feeding.setInterval(feedInterval);
    QObject::connect(&feeding, &QTimer::timeout, [this] { Feed(); });
    // With the timer as context, the connection ends when the speaker is destroyed.
    QObject::connect(&mixer, &AudioMixer::changed, &feeding, [this] { Feed(); });
    Feed();
}

Speaker::~Speaker() = default;

void Speaker::Feed() {
    if (!mixer.IsAudible()) return feeding.stop();
    if (!feeding.isActive()) feeding.start();
    std::vector<qint16> samples(std::max<qsizetype>(sink->bytesFree(), 0) / sizeof(qint16));
    if (samples.empty()) return;
    mixer.Mix(samples);
    stream->write(reinterpret_cast<const char*>(samples.data()), static_cast<qint64>(samples.size() * sizeof(qint16)));
}
