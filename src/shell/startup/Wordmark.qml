import QtQuick
import Tavimo.Theme

// The app's name and what it is for.
Column {
    spacing: Theme.tinyGap

    Heading {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Tavimo"
        color: Theme.amber
        fontSize: 1.5 * Theme.displaySize
    }
    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Learn to code, one level at a time"
        color: Theme.mist
    }
}
