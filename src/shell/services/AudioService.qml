import QtQuick
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

Item {
    AudioManager {
        id: audio

        bgmSource: music
        sfxSource: effects
        levelBGM: "qrc:/assets/sounds/level-music.wav"
        testCompleteSFX: "qrc:/assets/sounds/test-complete.wav"
        winSFX: "qrc:/assets/sounds/win.wav"
        congratsSFX: "qrc:/assets/sounds/congrats.wav"
        loseSFX: "qrc:/assets/sounds/lose.wav"
        hintSFX: "qrc:/assets/sounds/hint.wav"
        loseLifeSFX: "qrc:/assets/sounds/lose-life.wav"
        refreshSFX: "qrc:/assets/sounds/refresh.wav"
        startBtnClickSFX: "qrc:/assets/sounds/start-click.wav"
        buttonsClickSFX: "qrc:/assets/sounds/button-click.wav"
    }

    AudioSource {
        id: music

        clip: "qrc:/assets/sounds/menu-music.wav"
        playOnStart: true
    }

    AudioSource { id: effects }

    Connections {
        target: Theme

        function onButtonClicked() { audio.ButtonClickSFX(); }
    }
}
