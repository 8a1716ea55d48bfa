#include "shell/services/AudioToggleManager.h"

#include "shell/services/AudioManager.h"
#include "shell/services/StoredSwitch.h"

namespace {

constexpr StoredSwitch musicOn{"MusicOn"};
constexpr StoredSwitch sfxOn{"SfxOn"};

}  // namespace

void AudioToggleManager::Start() {
    const auto attach = [this](const Button& button, StoredSwitch stored, bool& isOn) {
        isOn = stored.Read(needs->settings);
        button.OnClick([this, stored, &isOn] {
            isOn = !isOn;
            stored.Write(needs->settings, isOn);
            Apply();
        });
    };
    attach(musicButton, musicOn, isMusicOn);
    attach(sfxButton, sfxOn, isSfxOn);
    Apply();
}

void AudioToggleManager::Apply() {
    if (AudioManager* audio = AudioManager::Instance) {
        audio->SetMusicEnabled(isMusicOn);
        audio->SetSfxEnabled(isSfxOn);
    }
    musicButton.As<IconView>().SetSprite(isMusicOn ? musicOnSprite : musicOffSprite);
    sfxButton.As<IconView>().SetSprite(isSfxOn ? sfxOnSprite : sfxOffSprite);
}
