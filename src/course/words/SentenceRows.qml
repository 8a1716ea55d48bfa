import QtQuick
import Tavimo.Engine
import Tavimo.Layout
import Tavimo.Theme

// Holds a sentence's pieces, one space of the code font apart. `childrenRect` tells how high they stand.
Item {
    WrapLayoutGroup {
        childAlignment: LayoutGroup.UpperLeft
        spacingX: 0.6 * Theme.codeSize
        spacingY: 4
    }
}
