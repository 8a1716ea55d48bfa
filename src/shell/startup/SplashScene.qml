import QtQuick
import Tavimo.Engine
import Tavimo.Shell
import Tavimo.Theme

// Everything here is made before the app's first frame, so keep it small.
Backdrop {
    SplashLoader {
        loadingBar: loadingBar
        toastText: toastText
        audioSource: audioSource
        splashSFX: "qrc:/assets/sounds/splash.wav"
    }

    AudioSource { id: audioSource }

    Column {
        id: column

        anchors.centerIn: parent
        anchors.verticalCenterOffset: -Theme.sectionGap
        width: 520
        spacing: Theme.sectionGap

        RawImage {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300
            height: 300
            source: Theme.picture("logo")
        }
        Wordmark { anchors.horizontalCenter: parent.horizontalCenter }
        AppProgressBar {
            id: loadingBar

            width: parent.width
        }
    }

    StatusLine {
        id: toastText

        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: column.bottom
        anchors.topMargin: 2 * Theme.sectionGap
        width: 640
        padding: Theme.gap
        visible: false
    }
}
