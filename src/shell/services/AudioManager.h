#pragma once

#include "engine/AudioSource.h"
#include "platform/StoredSettings.h"

/// The music and the sound effects, for the whole run. An operation whose source or clip is not set does nothing.
class AudioManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        StoredSettings& settings;
    };

    static inline AudioManager* Instance = nullptr;

    /// Runs an operation when there is an audio service: `AudioManager::Try(&AudioManager::PlayRefreshSFX)`.
    static void Try(void (AudioManager::*operation)()) {
        if (Instance) (Instance->*operation)();
    }

    REFERENCE(AudioSource, bgmSource)
    REFERENCE(AudioSource, sfxSource)
    SETTING(QUrl, levelBGM)
    SETTING(QUrl, testCompleteSFX)
    SETTING(QUrl, winSFX)
    SETTING(QUrl, congratsSFX)
    SETTING(QUrl, loseSFX)
    SETTING(QUrl, loseLifeSFX)
    SETTING(QUrl, refreshSFX)
    // QML cannot set a property whose name starts with a capital.
    Q_PROPERTY(QUrl hintSFX MEMBER HintSFX)
    Q_PROPERTY(QUrl startBtnClickSFX MEMBER StartBtnClickSFX)
    Q_PROPERTY(QUrl buttonsClickSFX MEMBER ButtonsClickSFX)
    QUrl HintSFX;
    QUrl StartBtnClickSFX;
    QUrl ButtonsClickSFX;

    void PlaySFX(const QUrl& clip);
    void PlayButtonClick() { PlaySFX(StartBtnClickSFX); }
    Q_INVOKABLE void ButtonClickSFX() { PlaySFX(ButtonsClickSFX); }
    void PlayRefreshSFX() { PlaySFX(refreshSFX); }
    void HintClickSFX() { PlaySFX(HintSFX); }
    void PlayLoseLifeSFX() { PlaySFX(loseLifeSFX); }
    void PlayWinPanelSFX() { PlaySFX(winSFX); }
    void PlayCongratsPanelSFX() { PlaySFX(congratsSFX); }
    void PlayLosePanelSFX() { PlaySFX(loseSFX); }
    /// Also pauses the music, until an operation plays music again.
    void PlayTestComplete();

    /// Remembers the current music for `ResumePreviousBGM`, unless it is the level music, and plays the level music.
    void PlayLevelBGM();
    void ResumePreviousBGM();
    Q_INVOKABLE void PlayBGM(const QUrl& clip);
    void PauseBGM();
    Q_INVOKABLE void ResumeBGM();

    /// Mutes or unmutes the music; it starts nothing.
    void SetMusicEnabled(bool enabled);
    void SetSfxEnabled(bool enabled);

private:
    void Awake() override;
    void OnDestroy() override;
    void StartMusic(const QUrl& clip);

    Wired<Needs> needs{this};
    bool isMusicEnabled = true;
    bool isSfxEnabled = true;
    QUrl savedBGMClip;
};
