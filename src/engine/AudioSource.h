#pragma once

#include <QUrl>

#include "engine/Behaviour.h"
#include "platform/devices/AudioMixer.h"

/// Plays one clip of its own, which can be paused and looped, and any number of overlapping one-shot effects.
class AudioSource : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        AudioMixer& mixer;
    };

    SETTING(QUrl, clip)
    SETTING(bool, playOnStart, false)
    SETTING(bool, loop, false)
    SETTING(float, volume, 1)

    /// Plays `clip` from its beginning.
    void Play();
    void Stop();
    void SetPaused(bool paused);
    /// A muted source plays on unheard.
    void SetMuted(bool value);
    void PlayOneShot(const QUrl& effect);

    [[nodiscard]] bool IsPlaying() const { return voice && !voice->ended && !voice->paused; }

private:
    void Start() override;
    void OnDestroy() override { Stop(); }

    Wired<Needs> needs{this};
    bool muted = false;
    std::shared_ptr<Voice> voice;
};
