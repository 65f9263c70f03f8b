import QtQuick 2.7
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Styles 1.4 as Styles
import Tarvo 1.0
import MaterialUI.global 1.0
import "../controls1"

// Look of the module's text field: underline, own placeholder that can float
// above the text, helper text and character counter below.
Styles.TextFieldStyle {
    id: fieldStyle

    padding {
        left: 0
        right: 0
        top: 0
        bottom: 0
    }

    font {
        family: echoMode == TextInput.Password ? "Default" : "Roboto"
        pixelSize: 16 * Units.dp
    }

    renderType: Text.QtRendering
    placeholderTextColor: "transparent"
    selectedTextColor: "white"
    selectionColor: control.color !== undefined ? control.color : Theme.accentColor
    textColor: Theme.light.textColor

    property int echoMode: control.echoMode

    background: Item {
        id: background

        property color color: control.color !== undefined ? control.color : Theme.accentColor
        property color errorColor: control.errorColor !== undefined ? control.errorColor : Palette.colors["red"]["500"]
        property string helperText: control.helperText !== undefined ? control.helperText : ""
        property bool floatingLabel: control.floatingLabel !== undefined ? control.floatingLabel : false
        property bool hasError: control.hasError !== undefined ? control.hasError : false
        property int characterLimit: control.characterLimit !== undefined ? control.characterLimit : 0
        property bool showBorder: control.showBorder !== undefined ? control.showBorder : true

        Rectangle {
            id: underline
            objectName: "underline"
            color: background.hasError ? background.errorColor
                                       : control.activeFocus ? background.color
                                                             : Theme.light.hintColor

            height: control.activeFocus ? 2 * Units.dp : 1 * Units.dp
            visible: background.showBorder

            anchors {
                left: parent.left
                right: parent.right
                bottom: parent.bottom
            }

            Behavior on height {
                NumberAnimation { duration: 200 }
            }
            Behavior on color {
                ColorAnimation { duration: 200 }
            }
        }

        Label {
            id: fieldPlaceholder
            objectName: "placeholder"

            anchors.verticalCenter: parent.verticalCenter
            text: control.placeholderText
            font.pixelSize: 16 * Units.dp
            anchors.margins: -12 * Units.dp
            color: background.hasError ? background.errorColor
                                       : control.activeFocus && control.text !== ""
                                         ? background.color : Theme.light.hintColor

            property bool __completed: false
            Component.onCompleted: __completed = true

            states: [
                State {
                    name: "floating"
                    when: control.displayText.length > 0 && background.floatingLabel
                    AnchorChanges {
                        target: fieldPlaceholder
                        anchors.verticalCenter: undefined
                        anchors.top: parent.top
                    }
                    PropertyChanges {
                        target: fieldPlaceholder
                        font.pixelSize: 12 * Units.dp
                    }
                },
                State {
                    name: "hidden"
                    when: control.displayText.length > 0 && !background.floatingLabel
                    PropertyChanges {
                        target: fieldPlaceholder
                        visible: false
                    }
                }
            ]

            transitions: [
                Transition {
                    enabled: fieldPlaceholder.__completed
                    AnchorAnimation { duration: 200 }
                    NumberAnimation { duration: 200; property: "font.pixelSize" }
                }
            ]
        }

        Row {
            anchors {
                left: parent.left
                right: parent.right
                top: underline.top
                topMargin: 4 * Units.dp
            }

            Label {
                id: helperTextLabel
                objectName: "helperText"
                visible: background.helperText && background.showBorder
                text: background.helperText
                font.pixelSize: 12 * Units.dp
                color: background.hasError ? background.errorColor : Qt.darker(Theme.light.hintColor)
                width: parent.width - (charLimitLabel.visible ? charLimitLabel.width : 0)
            }

            Label {
                id: charLimitLabel
                objectName: "counter"
                visible: background.characterLimit && background.showBorder
                text: control.length + " / " + background.characterLimit
                font.pixelSize: 12 * Units.dp
                color: background.hasError ? background.errorColor : Theme.light.hintColor
                horizontalAlignment: Text.AlignRight
                width: helperTextLabel.visible ? implicitWidth : parent.width
            }
        }
    }
}
