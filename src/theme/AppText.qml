import QtQuick

// Every label. It is plain text, so that `<iostream>` is not taken for markup.
Text {
    property real fontSize: Theme.bodySize

    color: Theme.cream
    font.family: Theme.bodyFont
    font.pixelSize: Math.round(fontSize)
    // Hinted widths do not survive the canvas's scaling.
    font.hintingPreference: Font.PreferNoHinting
    textFormat: Text.PlainText
    wrapMode: Text.Wrap

    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
