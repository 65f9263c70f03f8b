import QtQuick 2.7
import QtQuick.Controls.Styles 1.4 as Styles
import Tarvo 1.0
import MaterialUI.global 1.0
import "../core"
import "../controls1"

// Look of the module's buttons. Properties the control lacks take the
// defaults of a raised white button.
Styles.ButtonStyle {
    id: buttonStyle

    padding {
        left: 0
        right: 0
        top: 0
        bottom: 0
    }

    property bool darkBackground: control.darkBackground !== undefined
                                  ? control.darkBackground : Theme.isDarkColor(controlBackground)
    property int controlElevation: control.elevation !== undefined ? control.elevation : 1
    property color controlBackground: control.backgroundColor !== undefined
                                      ? control.backgroundColor
                                      : controlElevation == 0 ? "transparent" : "white"
    property string context: control.context !== undefined ? control.context : "default"

    background: View {
        id: background
        objectName: "buttonBackground"

        implicitHeight: 36 * Units.dp
        radius: 2 * Units.dp

        readonly property bool rippling: ink.currentCircle !== null

        backgroundColor: control.enabled || buttonStyle.controlElevation === 0
                         ? buttonStyle.controlBackground
                         : buttonStyle.darkBackground ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12)

        elevation: {
            if (!control.enabled)
                return 0
            var e = buttonStyle.controlElevation
            if (e > 0 && (control.activeFocus || rippling))
                e++
            return e
        }

        tintColor: rippling ? Qt.rgba(0, 0, 0, 0.1)
                            : (control.activeFocus || control.hovered)
                              ? Qt.rgba(0, 0, 0, buttonStyle.controlElevation > 0 ? 0.03 : 0.05)
                              : Qt.rgba(0, 0, 0, 0)

        Ink {
            id: ink
            objectName: "ink"
            anchors.fill: parent
            // The button's own mouse area lies above: its presses drive the ripple.
            enabled: false
            focused: control.activeFocus && buttonStyle.context !== "dialog" && buttonStyle.context !== "snackbar"
            focusWidth: parent.width - 30 * Units.dp
            focusColor: Qt.darker(background.backgroundColor, 1.05)
        }

        Connections {
            target: control
            function onPressedChanged() {
                if (control.pressed) {
                    var area = control.__behavior
                    ink.createTapCircle(area ? area.mouseX : ink.width / 2,
                                        area ? area.mouseY : ink.height / 2)
                } else {
                    ink.removeTapCircle()
                }
            }
        }
    }

    label: Item {
        implicitHeight: Math.max(36 * Units.dp, buttonText.height + 16 * Units.dp)
        implicitWidth: buttonStyle.context === "dialog"
                       ? Math.max(64 * Units.dp, buttonText.width + 16 * Units.dp)
                       : buttonStyle.context === "snackbar"
                         ? buttonText.width + 16 * Units.dp
                         : Math.max(88 * Units.dp, buttonText.width + 32 * Units.dp)

        Label {
            id: buttonText
            objectName: "buttonLabel"
            anchors.centerIn: parent
            text: control.text
            style: "body1"
            color: control.enabled
                   ? (control.textColor !== undefined
                      ? control.textColor
                      : buttonStyle.darkBackground ? Theme.dark.textColor : Theme.light.textColor)
                   : control.darkBackground ? Qt.rgba(1, 1, 1, 0.30) : Qt.rgba(0, 0, 0, 0.26)
        }
    }
}
