import QtQuick
import Tavimo.Engine

// Code, in the code font, laid out left to right with right-to-left literals in their place. A label that shows code
// only at times says so by `code`.
AppText {
    property bool code: true

    fontSize: code ? Theme.codeSize : Theme.bodySize
    font.family: code ? Theme.codeFont : Theme.bodyFont
    CodeLayout.code: code
}
