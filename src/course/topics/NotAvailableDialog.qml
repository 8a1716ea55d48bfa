import QtQuick
import QtQuick.Layouts
import Tavimo.Theme

Modal {
    id: dialog

    readonly property alias head: notAvailableHead
    readonly property alias sub: notAvailableSub

    signal dismissed

    spacing: Theme.smallGap

    DialogPicture { source: Theme.picture("mascot-sad") }
    DialogTitle { id: notAvailableHead }
    DialogText { id: notAvailableSub }
    AppButton {
        id: closeNotAvailableButton

        Layout.fillWidth: true
        Layout.topMargin: Theme.smallGap
        text: "OK"
        onClicked: dialog.dismissed()
    }
}
