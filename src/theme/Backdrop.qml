import QtQuick

// The root of a whole-screen scene.
Rectangle {
    color: Theme.ink
}
