import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

// A few short sections to read, over the form.
Modal {
    id: panel

    required property string title
    // Each is { heading, body }.
    required property var sections

    signal closed

    Heading {
        Layout.fillWidth: true
        text: panel.title
        fontSize: Theme.titleSize
        color: Theme.ink
    }
    Repeater {
        model: panel.visible ? panel.sections : []

        ColumnLayout {
            id: section

            required property var modelData

            spacing: Theme.tinyGap

            Heading {
                Layout.fillWidth: true
                text: section.modelData.heading
                fontSize: Theme.bodySize
                color: Theme.rust
            }
            AppText {
                Layout.fillWidth: true
                text: section.modelData.body
                fontSize: Theme.captionSize
                color: Theme.ink
            }
        }
    }
    AppButton {
        objectName: "closeButton"
        Layout.fillWidth: true
        text: "Close"
        onClicked: panel.closed()
    }
}
