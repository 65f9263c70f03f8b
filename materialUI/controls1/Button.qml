import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import MaterialUI.global 1.0
import "../style"

// A push button with the module's look: flat or raised, with ripple feedback.
Controls.Button {
    id: button

    property color backgroundColor: elevation > 0 ? "white" : "transparent"
    property string context: "default" // or "dialog" or "snackbar"
    property bool darkButton: Theme.isDarkColor(backgroundColor)
    property bool darkBackground: false
    property int elevation: 0
    property color textColor: darkButton ? Theme.dark.textColor : Theme.light.textColor

    style: ButtonStyle {}
}
