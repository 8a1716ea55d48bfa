import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Theme

// The mascot beside a form's title.
RowLayout {
    id: header

    required property string picture
    required property string title
    required property string subtitle
    property int pictureSize: 220

    spacing: Theme.gap

    RawImage {
        Layout.preferredWidth: header.pictureSize
        Layout.preferredHeight: header.pictureSize
        source: Theme.picture(header.picture)
    }
    ColumnLayout {
        spacing: Theme.tinyGap

        Heading {
            Layout.fillWidth: true
            text: header.title
            fontSize: Theme.titleSize
            color: Theme.amber
        }
        AppText {
            Layout.fillWidth: true
            text: header.subtitle
            color: Theme.mist
        }
    }
}
