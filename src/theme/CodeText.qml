import QtQuick
import Tavimo.Engine

// Code, in the code font, laid out left to right with right-to-left names and literals in their place. A label that
// shows code only at times says so by `code`; a piece of code that reads as prose, such as a word of a right-to-left
// literal on the tile board, keeps the code font and says so by `laidOutAsCode`.
AppText {
    property bool code: true
    property bool laidOutAsCode: code

    fontSize: code ? Theme.codeSize : Theme.bodySize
    font.family: code ? Theme.codeFont : Theme.bodyFont
    TextLayout.code: laidOutAsCode
}
