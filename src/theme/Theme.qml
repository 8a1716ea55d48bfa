pragma Singleton
import QtQuick

// Sizes are in canvas units: two to a pixel on a 360-wide phone.
QtObject {
    // Surfaces, darkest first.
    readonly property color night: "#0B0D1C"
    readonly property color ink: "#1B1F3B"
    readonly property color raised: "#282D52"
    readonly property color outline: "#454B7C"
    readonly property color sand: "#FBDFAF"
    readonly property color cream: "#FFF6E5"
    readonly property color scrim: "#D90B0D1C"

    // Accents. Text on them is ink.
    readonly property color amber: "#FCC24C"
    readonly property color orange: "#F2802E"
    readonly property color coral: "#FF6B6B"
    readonly property color green: "#4CC272"
    readonly property color teal: "#3CC5B0"
    readonly property color sky: "#5AB4F0"
    readonly property color violet: "#A397F8"

    // Text is cream or mist on the dark surfaces, and ink, slate or rust on the light ones.
    readonly property color mist: "#B9BDDC"
    readonly property color slate: "#565B7E"
    readonly property color rust: "#A6420A"

    readonly property string bodyFont: "Lato"
    readonly property string headingFont: "Quicksand"
    readonly property string codeFont: "Hack"
    readonly property string iconFont: "Material Icons"

    readonly property int captionSize: 26
    readonly property int codeSize: 28
    readonly property int bodySize: 30
    readonly property int headingSize: 36
    readonly property int titleSize: 46
    readonly property int displaySize: 68

    readonly property int tinyGap: 8
    readonly property int smallGap: 16
    readonly property int gap: 24
    readonly property int wideGap: 32
    readonly property int sectionGap: 48

    readonly property int controlRadius: 24
    readonly property int cardRadius: 36
    readonly property int touchSize: 96
    // Content stays this wide at most, so that lines are readable on a tablet held sideways.
    readonly property int columnWidth: 880

    readonly property int quick: 110
    readonly property int gentle: 220

    // Every button with `clickSound` reports here, and the audio service listens.
    signal buttonClicked

    function isLight(colour: color): bool {
        return 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b > 0.2 && colour.hslLightness > 0.45;
    }

    function picture(name: string): url {
        return "qrc:/assets/pictures/" + name + ".svg";
    }
}
