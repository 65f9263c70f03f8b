import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
import Tarvo 1.0
import MaterialUI.global 1.0
import "../core"

// An on/off switch: a raised round handle on a rounded groove.
Controls.Switch {
    id: control

    property color color: darkBackground ? Theme.dark.accentColor : Theme.light.accentColor
    property bool darkBackground: false

    style: Styles.SwitchStyle {
        handle: View {
            implicitWidth: 22 * Units.dp
            implicitHeight: 22 * Units.dp
            width: implicitWidth
            height: implicitHeight
            radius: height / 2
            elevation: 2
            backgroundColor: control.enabled
                             ? (control.checked ? control.color
                                                : (control.darkBackground ? "#BDBDBD" : "#FAFAFA"))
                             : (control.darkBackground ? "#424242" : "#BDBDBD")
        }

        groove: Item {
            implicitWidth: 40 * Units.dp
            implicitHeight: 22 * Units.dp

            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 2 * Units.dp
                height: 16 * Units.dp
                radius: height / 2
                color: control.enabled
                       ? (control.checked ? Theme.alpha(control.color, 0.5)
                                          : (control.darkBackground ? Qt.rgba(1, 1, 1, 0.26) : Qt.rgba(0, 0, 0, 0.26)))
                       : (control.darkBackground ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.12))

                Behavior on color {
                    ColorAnimation { duration: 200 }
                }
            }
        }
    }
}
