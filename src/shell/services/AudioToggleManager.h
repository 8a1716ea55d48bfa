#pragma once

#include "engine/Behaviour.h"
#include "engine/elements/Controls.h"
#include "platform/StoredSettings.h"

/// The music and effects buttons. Their stored pair overrules the audio service's whenever their screen opens.
class AudioToggleManager : public Behaviour {
    Q_OBJECT
    QML_ELEMENT

public:
    struct Needs {
        StoredSettings& settings;
    };

    ELEMENT(Button, musicButton)
    SETTING(QString, musicOnSprite)
    SETTING(QString, musicOffSprite)
    ELEMENT(Button, sfxButton)
    SETTING(QString, sfxOnSprite)
    SETTING(QString, sfxOffSprite)

private:
    void Start() override;
    void Apply();

    Wired<Needs> needs{this};
    bool isMusicOn = true;
    bool isSfxOn = true;
};
