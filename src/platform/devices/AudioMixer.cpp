/*
 * Mixes clips into one stream of 16-bit samples. Play loads a clip at its first use, keeps the
 * bytes in a cache and adds a voice; Mix then takes one sample from each advancing voice for every
 * output sample and adds them up. Voices are shared with whoever started them, so a pause or a new
 * volume counts from the next sample on.
 */
#include "platform/devices/AudioMixer.h"

#include <QFile>
#include <QtEndian>
#include <algorithm>

#include "platform/Log.h"

namespace {

constexpr qsizetype waveHeaderSize = 44;
constexpr std::size_t mostVoices = 16;

QByteArray LoadSamples(const QUrl& clip) {
    QFile file(u':' + clip.path());
    // Reading the header moves the file on, so readAll returns just what follows the first 44
    // bytes.
    if (file.open(QIODevice::ReadOnly) && file.read(waveHeaderSize).startsWith("RIFF")) return file.readAll();
    Log::Error("Could not load the sound {0}", clip.toString());
    return {};
}

bool IsAdvancing(const Voice& voice) {
    return !voice.ended && !voice.paused;
}

// Needs at least one whole sample, which is why Play marks shorter clips as ended. A muted voice
// still moves on and so keeps its place in time.
float NextSample(Voice& voice) {
    const auto sample = qFromLittleEndian<qint16>(voice.samples.constData() + voice.position * 2);
    if (++voice.position == voice.samples.size() / 2) {
        voice.position = 0;
        voice.ended = !voice.loop;
    }
    return voice.muted ? 0 : static_cast<float>(sample) * voice.volume;
}

}  // namespace

std::shared_ptr<Voice> AudioMixer::Play(const QUrl& clip, Voice settings) {
    if (!clips.contains(clip)) clips.insert(clip, LoadSamples(clip));
    const auto voice = std::make_shared<Voice>(std::move(settings));
    voice->samples = clips[clip];
    voice->ended = voice->samples.size() < 2;

    // Without a sound device nothing ever ends by itself, so the oldest effect makes room.
    const auto oldestEffect = std::ranges::find(voices, false, &Voice::loop);
    // Looping voices are passed over, so the list can outgrow the limit when all of them loop.
    if (voices.size() >= mostVoices && oldestEffect != voices.end()) (*oldestEffect)->ended = true;
    std::erase_if(voices, [](const auto& other) { return other->ended; });
    voices.push_back(voice);

    emit started(clip);
    emit changed();
    return voice;
}

bool AudioMixer::IsAudible() const {
    return std::ranges::any_of(voices, [](const auto& voice) { return IsAdvancing(*voice) && !voice->muted; });
}

void AudioMixer::Mix(std::span<qint16> output) {
    for (qint16& sample : output) {
        float sum = 0;
        for (const auto& voice : voices) {
            if (IsAdvancing(*voice)) sum += NextSample(*voice);
        }
        sample = static_cast<qint16>(std::clamp(sum, -32768.0F, 32767.0F));
    }
}
