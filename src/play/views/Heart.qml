import QtQuick
import Tavimo.Engine
import Tavimo.Theme

// One life: orange, and grey once it is lost.
RawImage {
    id: heart

    property bool lost: false

    objectName: "heart"
    width: 60
    height: 60
    source: Theme.picture(lost ? "heart-empty" : "heart")
    onLostChanged: breaking.restart()

    Accessible.role: Accessible.Graphic
    Accessible.name: lost ? "Lost life" : "Life"

    NumberAnimation {
        id: breaking

        target: heart
        property: "scale"
        from: 1.7
        to: 1
        duration: 2 * Theme.gentle
        easing.type: Easing.OutBounce
    }
}
