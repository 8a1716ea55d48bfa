import QtQuick
import QtQuick.Layouts
import Tavimo.Engine

// A card over the dimmed screen, hidden at first. It is declared last in its scene, and scrolls when it must.
InputBarrier {
    id: modal

    default property alias content: card.content
    property alias color: card.color
    property alias spacing: card.spacing
    property alias maximumWidth: scroller.maximumWidth

    anchors.fill: parent
    visible: false
    onVisibleChanged: if (visible) opening.restart()

    Rectangle {
        anchors.fill: parent
        color: Theme.scrim
    }

    ScrollArea {
        id: scroller

        anchors.fill: parent
        centred: true
        maximumWidth: 680
        boundsBehavior: Flickable.StopAtBounds

        Card {
            id: card

            Layout.fillWidth: true
            padding: 40
        }
    }

    NumberAnimation {
        id: opening

        target: card
        property: "scale"
        from: 0.9
        to: 1
        duration: Theme.gentle
        easing.type: Easing.OutBack
    }
}
