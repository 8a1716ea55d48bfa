import QtQuick

// One glyph of the Material Icons font, by its name: "arrow_back", "lock".
Text {
    property string glyph
    property int size: 48

    text: glyph
    color: Theme.cream
    font.family: Theme.iconFont
    font.pixelSize: size
    font.hintingPreference: Font.PreferNoHinting
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter

    Accessible.ignored: true
}
