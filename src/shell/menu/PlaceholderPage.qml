import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

// A main screen that has nothing to offer yet, and says where to go instead.
Backdrop {
    id: page

    required property NavigatingScreen manager
    required property string tab
    property alias title: topBar.title
    property alias picture: illustration.source
    property alias text: hint.text

    TopBar {
        id: topBar

        width: parent.width
        onBack: page.manager.BackToHome()
    }

    ScrollArea {
        anchors { top: topBar.bottom; left: parent.left; right: parent.right; bottom: navigationBar.top }
        centred: true
        maximumWidth: 600

        RawImage {
            id: illustration

            Layout.fillWidth: true
            Layout.preferredHeight: 450
        }
        Heading {
            Layout.fillWidth: true
            text: "Coming soon"
            color: Theme.amber
            fontSize: Theme.titleSize
            horizontalAlignment: Text.AlignHCenter
        }
        AppText {
            id: hint

            Layout.fillWidth: true
            color: Theme.mist
            horizontalAlignment: Text.AlignHCenter
        }
    }

    NavigationBar {
        id: navigationBar

        manager: page.manager
        current: page.tab
    }
}
