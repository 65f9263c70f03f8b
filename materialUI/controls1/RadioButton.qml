import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
import Tarvo 1.0
import MaterialUI.global 1.0
import "../core"

// A radio button; a checked one is unchecked by a click only with canToggle.
Controls.RadioButton {
    id: radioButton

    property color color: darkBackground ? Theme.dark.accentColor : Theme.light.accentColor
    property bool darkBackground: false
    property bool canToggle: false

    function __toggle() {
        if (canToggle || !checked)
            checked = !checked
        clicked()
    }

    style: Styles.RadioButtonStyle {
        spacing: 0

        indicator: Item {
            implicitWidth: 48 * Units.dp
            implicitHeight: 40 * Units.dp

            Rectangle {
                id: outerCircle
                x: 4 * Units.dp + (40 * Units.dp - width) / 2
                anchors.verticalCenter: parent.verticalCenter
                width: 20 * Units.dp
                height: width
                radius: width / 2
                color: "transparent"
                border.width: 2 * Units.dp
                border.color: !control.enabled
                              ? (control.darkBackground ? Qt.rgba(1, 1, 1, 0.30) : Qt.rgba(0, 0, 0, 0.26))
                              : control.checked ? control.color
                                                : (control.darkBackground ? Qt.rgba(1, 1, 1, 0.70) : Qt.rgba(0, 0, 0, 0.54))

                Behavior on border.color {
                    ColorAnimation { duration: 200 }
                }

                Rectangle {
                    anchors.centerIn: parent
                    width: control.checked ? 10 * Units.dp : 0
                    height: width
                    radius: width / 2
                    color: outerCircle.border.color

                    Behavior on width {
                        NumberAnimation { duration: 200; easing.type: Easing.InOutQuad }
                    }
                }
            }
        }

        label: Label {
            text: control.text
            style: "body1"
            color: control.enabled
                   ? (control.darkBackground ? Theme.dark.textColor : Theme.light.textColor)
                   : (control.darkBackground ? Qt.rgba(1, 1, 1, 0.30) : Qt.rgba(0, 0, 0, 0.26))
        }
    }

    Ink {
        id: inkArea
        objectName: "ink"
        width: 40 * Units.dp
        height: 40 * Units.dp
        x: 4 * Units.dp
        anchors.verticalCenter: parent.verticalCenter
        circular: true
        centered: true
        enabled: radioButton.enabled
        color: radioButton.checked ? Theme.alpha(radioButton.color, 0.20) : Qt.rgba(0, 0, 0, 0.1)

        onClicked: radioButton.__toggle()
    }

    MouseArea {
        objectName: "labelArea"
        anchors {
            left: inkArea.right
            top: parent.top
            right: parent.right
            bottom: parent.bottom
        }
        enabled: radioButton.enabled
        onClicked: radioButton.__toggle()
    }
}
