import QtQuick 2.7
import QtQuick.Controls.Styles 1.4 as Styles
import Tarvo 1.0
import MaterialUI.global 1.0
import "../controls1"

// Look of the module's check box: a bordered box that fills with a check mark.
Styles.CheckBoxStyle {
    id: checkboxStyle

    spacing: 0

    // The box, then the label, vertically centred. Positioned by hand and not
    // by the base style's row layout: that layout's implicit width reports a
    // binding loop when every binding is evaluated again at once (as a
    // language switch does).
    panel: Item {
        implicitWidth: indicatorLoader.implicitWidth + checkboxStyle.spacing + labelLoader.implicitWidth
        implicitHeight: Math.max(indicatorLoader.implicitHeight, labelLoader.implicitHeight)
        baselineOffset: labelLoader.item ? labelLoader.y + labelLoader.item.baselineOffset : 0

        Loader {
            id: indicatorLoader
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: indicator
        }
        Loader {
            id: labelLoader
            x: indicatorLoader.width + checkboxStyle.spacing
            width: Math.max(0, parent.width - x)
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: label
        }
    }

    property color color: control.color !== undefined ? control.color : Theme.light.accentColor
    property bool darkBackground: control.darkBackground !== undefined ? control.darkBackground : false

    label: Item {
        implicitWidth: text.text ? text.implicitWidth + 2 : 0
        implicitHeight: text.implicitHeight

        Label {
            id: text
            anchors.verticalCenter: parent.verticalCenter
            text: control.text
            style: "body1"
            color: control.enabled
                   ? (checkboxStyle.darkBackground ? Theme.dark.textColor : Theme.light.textColor)
                   : (checkboxStyle.darkBackground ? Theme.alpha("#fff", 0.30) : Theme.alpha("#000", 0.26))
        }
    }

    indicator: Item {
        id: parentRect

        implicitWidth: 22 * Units.dp
        implicitHeight: 22 * Units.dp

        Rectangle {
            id: indicatorRect
            objectName: "checkBoxIndicator"

            anchors.centerIn: parent

            property color __internalColor: control.enabled
                                            ? checkboxStyle.color
                                            : (checkboxStyle.darkBackground ? Qt.rgba(1, 1, 1, 0.30)
                                                                            : Qt.rgba(0, 0, 0, 0.26))

            width: 18 * Units.dp
            height: 18 * Units.dp
            radius: 2 * Units.dp

            border.width: 2 * Units.dp
            border.color: control.enabled
                          ? (control.checked ? checkboxStyle.color
                                             : (checkboxStyle.darkBackground ? Qt.rgba(1, 1, 1, 0.70)
                                                                             : Qt.rgba(0, 0, 0, 0.54)))
                          : (checkboxStyle.darkBackground ? Qt.rgba(1, 1, 1, 0.30) : Qt.rgba(0, 0, 0, 0.26))

            color: control.checked ? __internalColor : "transparent"

            Behavior on color {
                ColorAnimation { easing.type: Easing.InOutQuad; duration: 200 }
            }
            Behavior on border.color {
                ColorAnimation { easing.type: Easing.InOutQuad; duration: 200 }
            }

            Item {
                id: container
                objectName: "checkMark"

                anchors.centerIn: parent
                width: parent.width
                height: parent.height

                opacity: control.checked ? 1 : 0

                property int thickness: 3 * Units.dp
                property real finalScale: control.checked ? 0.6 : 0.2

                Behavior on opacity {
                    NumberAnimation { easing.type: Easing.InOutQuad; duration: 200 }
                }
                Behavior on finalScale {
                    NumberAnimation { easing.type: Easing.InOutQuad; duration: 200 }
                }

                transform: [
                    Scale {
                        origin { x: container.width / 2; y: container.height / 2 }
                        xScale: 0.5
                    },
                    Rotation {
                        origin { x: container.width / 2; y: container.height / 2 }
                        angle: 45
                    },
                    Scale {
                        origin { x: container.width / 2; y: container.height / 2 }
                        xScale: container.finalScale
                        yScale: container.finalScale
                    },
                    Translate { y: -(container.height / 10) }
                ]

                Rectangle {
                    id: vert
                    anchors {
                        top: parent.top
                        right: parent.right
                        bottom: parent.bottom
                    }
                    radius: 1 * Units.dp
                    color: checkboxStyle.darkBackground ? Theme.light.textColor : Theme.dark.textColor
                    width: container.thickness * 2
                }

                Rectangle {
                    anchors {
                        left: parent.left
                        right: parent.right
                        bottom: parent.bottom
                    }
                    radius: 1 * Units.dp
                    color: checkboxStyle.darkBackground ? Theme.light.textColor : Theme.dark.textColor
                    height: container.thickness
                }
            }
        }
    }
}
