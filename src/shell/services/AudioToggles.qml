import QtQuick
import QtQuick.Layouts
import Tavimo.Shell
import Tavimo.Theme

// The two sound switches, for a light card.
ColumnLayout {
    component SoundSwitch: AppButton {
        required property string name
        required property string litGlyph
        readonly property bool isOn: glyph === litGlyph

        Layout.fillWidth: true
        text: name + (isOn ? ": on" : ": off")
        color: isOn ? Theme.sand : Theme.slate
    }

    spacing: Theme.smallGap

    AudioToggleManager {
        musicButton: musicButton
        musicOnSprite: musicButton.litGlyph
        musicOffSprite: "music_off"
        sfxButton: sfxButton
        sfxOnSprite: sfxButton.litGlyph
        sfxOffSprite: "volume_off"
    }

    SoundSwitch {
        id: musicButton

        name: "Music"
        litGlyph: "music_note"
    }
    SoundSwitch {
        id: sfxButton

        name: "Sound effects"
        litGlyph: "volume_up"
    }
}
