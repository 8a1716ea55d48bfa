import QtQuick
import Tavimo.Shell
import Tavimo.Theme

// A whole-screen form, made to be a keyboard lift's `panelToMove`. Its content scrolls within what can still be seen of
// it, between the top of the screen and the on-screen keyboard, so that every field and button stays within reach.
Item {
    id: page

    default property alias content: scroller.content

    // For a status line, whose new text may lie outside the view.
    function reveal(element: Item) {
        viewport.Reveal(element);
    }

    width: parent.width
    height: parent.height

    ScrollArea {
        id: scroller

        y: -page.y
        width: page.width
        height: page.height - Math.max(y, viewport.keyboardHeight)
        centred: true
        maximumWidth: 680
        boundsBehavior: Flickable.StopAtBounds
        data: FormViewport { id: viewport }
    }
}
