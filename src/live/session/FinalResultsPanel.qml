import QtQuick
import QtQuick.Layouts
import Tavimo.Engine
import Tavimo.Live
import Tavimo.Theme

ScrollArea {
    id: panel

    required property RankingModel ranking

    signal done

    centred: true
    spacing: Theme.smallGap
    boundsBehavior: Flickable.StopAtBounds

    RawImage {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(420, 0.36 * panel.height)
        source: Theme.picture(panel.ranking.ownRank >= 1 && panel.ranking.ownRank <= 3 ? "trophy" : "mascot-happy")
    }
    Heading {
        Layout.fillWidth: true
        text: "Quiz complete!"
        fontSize: Theme.titleSize
        horizontalAlignment: Text.AlignHCenter
    }
    AppText {
        objectName: "finalPlaceText"
        Layout.fillWidth: true
        visible: panel.ranking.ownRank > 0
        text: "You are #" + panel.ranking.ownRank + " of " + panel.ranking.count + ". Thanks for playing!"
        color: Theme.mist
        horizontalAlignment: Text.AlignHCenter
    }
    AppButton {
        objectName: "doneButton"
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: Theme.smallGap
        Layout.preferredWidth: 400
        text: "Done"
        onClicked: panel.done()
    }
}
