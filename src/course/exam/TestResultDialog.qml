import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

// The end of a test. It tells no score: that is for the teacher to release.
Modal {
    id: dialog

    readonly property alias head: resultHead
    readonly property alias subHead: resultSubHead
    readonly property alias closeButton: closeResultButton

    signal dismissed

    DialogPicture {
        implicitWidth: 300
        implicitHeight: 300
        source: Theme.picture("mascot-happy")
    }
    DialogTitle { id: resultHead; fontSize: Theme.headingSize + 4 }
    DialogText { id: resultSubHead }
    AppButton {
        id: closeResultButton

        Layout.fillWidth: true
        Layout.topMargin: Theme.smallGap
        text: "Continue"
        onClicked: dialog.dismissed()
    }
}
