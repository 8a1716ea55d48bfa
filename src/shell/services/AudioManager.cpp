#include "shell/services/AudioManager.h"

#include "shell/services/StoredSwitch.h"

namespace {

constexpr StoredSwitch musicEnabled{"MusicEnabled"};
constexpr StoredSwitch sfxEnabled{"SfxEnabled"};

}  // namespace

void AudioManager::Awake() {
    if (Instance) return Element(Item()).Destroy();
    Instance = this;
    isMusicEnabled = musicEnabled.Read(needs->settings);
    isSfxEnabled = sfxEnabled.Read(needs->settings);
    if (!bgmSource) return;
    bgmSource->loop = true;
    bgmSource->SetMuted(!isMusicEnabled);
}

void AudioManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AudioManager::PlaySFX(const QUrl& clip) {
    if (sfxSource && isSfxEnabled) sfxSource->PlayOneShot(clip);
}

void AudioManager::PlayTestComplete() {
    PauseBGM();
    if (sfxSource) sfxSource->volume = 1;
    PlaySFX(testCompleteSFX);
}

void AudioManager::PlayLevelBGM() {
    if (!bgmSource || levelBGM.isEmpty()) return;
    // A second start while the level music is on (a test begun again, the next level) keeps the music to go back to.
    if (bgmSource->clip != levelBGM) savedBGMClip = bgmSource->clip;
    StartMusic(levelBGM);
}

void AudioManager::ResumePreviousBGM() {
    StartMusic(savedBGMClip);
}

void AudioManager::PlayBGM(const QUrl& clip) {
    if (bgmSource && !(bgmSource->clip == clip && bgmSource->IsPlaying())) StartMusic(clip);
}

void AudioManager::PauseBGM() {
    if (bgmSource) bgmSource->SetPaused(true);
}

void AudioManager::ResumeBGM() {
    if (bgmSource && isMusicEnabled) bgmSource->SetPaused(false);
}

void AudioManager::SetMusicEnabled(bool enabled) {
    isMusicEnabled = enabled;
    musicEnabled.Write(needs->settings, enabled);
    if (bgmSource) bgmSource->SetMuted(!enabled);
}

void AudioManager::SetSfxEnabled(bool enabled) {
    isSfxEnabled = enabled;
    sfxEnabled.Write(needs->settings, enabled);
}

void AudioManager::StartMusic(const QUrl& clip) {
    if (!bgmSource || clip.isEmpty()) return;
    bgmSource->Stop();
    bgmSource->clip = clip;
    bgmSource->loop = true;
    if (isMusicEnabled) bgmSource->Play();
}
