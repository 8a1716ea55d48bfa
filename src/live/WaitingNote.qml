import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

// The thinking mascot, above a text that says what is being waited for.
ColumnLayout {
    spacing: Theme.gap

    RawImage {
        Layout.fillWidth: true
        Layout.preferredHeight: 260
        source: Theme.picture("mascot-thinking")
    }
}
