import QtQuick
import Tavimo.Engine

// Every label. It is plain text, so that `<iostream>` is not taken for markup, and laid out for every script.
Text {
    property real fontSize: Theme.bodySize

    color: Theme.cream
    font.family: Theme.bodyFont
    font.pixelSize: Math.round(fontSize)
    // Hinted widths do not survive the canvas's scaling.
    font.hintingPreference: Font.PreferNoHinting
    // The body font has no leading of its own.
    lineHeight: font.family === Theme.bodyFont ? 1.15 : 1
    topPadding: padding + (lineHeightMode === Text.ProportionalHeight ? (lineHeight - 1) * fontSize : 0)
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    TextLayout.code: false

    Accessible.role: Accessible.StaticText
    Accessible.name: TextLayout.written
}
