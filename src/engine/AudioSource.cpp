/*
 * Keeps at most one voice of the mixer for its own clip and steers it through the shared `Voice`,
 * whereas one-shots are started and let go.
 */
#include "engine/AudioSource.h"

void AudioSource::Start() {
    if (playOnStart && !voice) Play();
}

void AudioSource::Play() {
    // Otherwise the earlier voice would play on with no handle left to stop it.
    Stop();
    if (!clip.isEmpty()) voice = needs->mixer.Play(clip, {.volume = volume, .loop = loop, .muted = muted});
}

void AudioSource::Stop() {
    if (voice) voice->ended = true;
}

void AudioSource::SetPaused(bool paused) {
    if (voice) voice->paused = paused;
    emit needs->mixer.changed();
}

void AudioSource::SetMuted(bool value) {
    muted = value;
    if (voice) voice->muted = value;
    emit needs->mixer.changed();
}

void AudioSource::PlayOneShot(const QUrl& effect) {
    if (!effect.isEmpty()) needs->mixer.Play(effect, {.volume = volume, .muted = muted});
}
