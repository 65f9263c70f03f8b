import QtQuick 2.7

// Colours for text and surfaces; light: colours meant for light surfaces.
QtObject {
    id: palette

    property bool light

    readonly property color textColor: light ? shade(0.85) : shade(1)
    readonly property color subTextColor: light ? shade(0.54) : shade(0.70)
    readonly property color iconColor: light ? subTextColor : textColor
    readonly property color hintColor: light ? shade(0.26) : shade(0.30)
    readonly property color dividerColor: shade(0.12)
    readonly property color accentColor: "#2196f3"
    // Surfaces under the opaque white text of the dark palette stay dark.
    readonly property color backgroundColor: "#2C2C2C"
    readonly property color buttonhoveredColor: "#363636"
    readonly property color chooseColor: "#98A9EE"
    readonly property color txtColor: "#E7E7E7"

    function shade(alpha) {
        return light ? Qt.rgba(0, 0, 0, alpha) : Qt.rgba(1, 1, 1, alpha)
    }
}
