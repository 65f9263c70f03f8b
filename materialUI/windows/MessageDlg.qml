import QtQuick 2.7
import QtQuick.Controls 2.2 as Controls
import QtQuick.Window 2.3
import MaterialUI.global 1.0
import "../controls2"

// The program's modal message box with one or two buttons.
Controls.ApplicationWindow {
    id: dialog

    // The program's translator, where there is one: texts of a box made
    // before a language switch follow the switch.
    readonly property string __retranslate: typeof translator !== "undefined" && translator ? translator.emptyStr : ""
    property var buttonOK: qsTr("OK") + __retranslate
    property var buttonCancle: qsTr("Cancel") + __retranslate
    property real idFlag: -1
    property real buttons: 2
    property alias msg: message.text

    signal accepted()
    signal rejected()

    title: qsTr("Prompt") + __retranslate
    visible: false
    modality: Qt.ApplicationModal
    flags: Qt.WindowMinMaxButtonsHint | Qt.Window | Qt.WindowCloseButtonHint | Qt.MSWindowsFixedSizeDialogHint

    // The box is as wide as the message's longest line, up to the available
    // screen; longer lines wrap. A message taller than the screen allows
    // scrolls in its area, so that the buttons stay on the screen.
    readonly property real textMinWidth: 200
    readonly property real textMaxWidth: Math.max(textMinWidth, Screen.desktopAvailableWidth - 80)
    readonly property real textMaxHeight: Math.max(60, Screen.desktopAvailableHeight - 120 - 4 * Global.margin)

    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2
    width: column.width + 2 * Global.margin
    height: column.height + 2 * Global.margin

    function open() {
        dialog.show()
        // On top of every window of the program, the analysis window that
        // may have been raised meanwhile included.
        if (Qt.platform.pluginName === "xcb" || Qt.platform.pluginName === "windows") {
            dialog.raise()
            dialog.requestActivate()
        }
    }

    function close() {
        dialog.hide()
    }

    Column {
        id: column
        objectName: "column"
        anchors.centerIn: parent
        spacing: 2 * Global.margin

        // The longest line of the message, unwrapped.
        Text {
            id: natural
            visible: false
            text: message.text
            font: message.font
        }

        Flickable {
            id: messageArea
            objectName: "messageArea"
            readonly property bool overflows: message.height > dialog.textMaxHeight
            width: message.width + (overflows ? scrollBar.width + Global.margin : 0)
            height: Math.min(message.height, dialog.textMaxHeight)
            contentWidth: width
            contentHeight: message.height
            clip: true
            interactive: overflows
            boundsBehavior: Flickable.StopAtBounds
            Controls.ScrollBar.vertical: Controls.ScrollBar {
                id: scrollBar
                objectName: "messageScrollBar"
                policy: messageArea.overflows ? Controls.ScrollBar.AlwaysOn : Controls.ScrollBar.AlwaysOff
            }

            Text {
                id: message
                objectName: "message"
                width: Math.max(dialog.textMinWidth, Math.min(natural.implicitWidth + 1, dialog.textMaxWidth))
                horizontalAlignment: lineCount > 1 ? Text.AlignLeft : Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }

        Row {
            objectName: "buttonRow"
            layoutDirection: Qt.RightToLeft
            spacing: Global.margin
            x: dialog.buttons > 1 ? column.width - 140 - Global.margin : column.width - 70

            TARVO_Button {
                objectName: "rejectButton"
                width: 70
                height: 20
                text: dialog.buttonCancle
                visible: dialog.buttons > 1
                onClicked: {
                    dialog.rejected()
                    dialog.close()
                }
            }

            TARVO_Button {
                objectName: "acceptButton"
                width: 70
                height: 20
                text: dialog.buttonOK
                onClicked: {
                    dialog.accepted()
                    dialog.close()
                }
            }
        }
    }
}
