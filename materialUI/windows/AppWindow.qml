import QtQuick 2.7
import QtQuick.Controls 2.2 as Controls
import QtQuick.Window 2.3
import MaterialUI.global 1.0
import "../controls1"

// Top-level window of the program's dialog-like pages. The content scrolls
// with arrow scroll bars when it is larger than the desktop allows; the window
// follows the size of its content while it is open.
Controls.ApplicationWindow {
    id: window

    default property alias contrainer: contentColumn.data
    property alias buttons: buttonColumn.data
    property bool bDomal: false
    property var negetiveButton
    property string nextButtonText: qsTr("Next")
    property string negetiveButtonText: qsTr("Cancel")
    property bool bFixed: false
    property bool bLogo: false

    signal rejected()

    visible: false
    minimumWidth: 20
    minimumHeight: 20
    color: "#ffffff"

    flags: bFixed
           ? Qt.Window | Qt.WindowMinimizeButtonHint | Qt.WindowCloseButtonHint | Qt.MSWindowsFixedSizeDialogHint
           : Qt.Window | Qt.WindowMinimizeButtonHint | Qt.WindowCloseButtonHint | Qt.WindowTitleHint | Qt.WindowSystemMenuHint
    modality: bDomal ? Qt.ApplicationModal : Qt.NonModal

    function open() {
        window.show()
        sizeTimer.start()
    }

    function close() {
        window.hide()
        sizeTimer.stop()
    }

    function initScrollBar() {
        hBar.initScroll()
        vBar.initScroll()
    }

    Timer {
        id: sizeTimer
        interval: 200
        repeat: true
        triggeredOnStart: true
        onTriggered: {
            window.width = mainColumn.width + 2 * Global.margin
            window.height = mainColumn.height + 2 * Global.margin
        }
    }

    Column {
        id: mainColumn
        objectName: "mainColumn"
        anchors.centerIn: parent
        spacing: Global.margin

        // A plain clipped item, not a flickable: dragging inside the content
        // (drawing ROIs) must not scroll.
        Item {
            id: viewport
            objectName: "viewport"
            clip: true
            width: Math.min(contentColumn.width, Screen.desktopAvailableWidth - 32)
            height: Math.min(contentColumn.height, Screen.desktopAvailableHeight - 100)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                onWheel: {
                    if (wheel.modifiers & Qt.ControlModifier)
                        hBar.scroll(wheel.angleDelta.y)
                    else
                        vBar.scroll(wheel.angleDelta.y)
                }
            }

            Column {
                id: contentColumn
                objectName: "contentColumn"
                spacing: Global.margin
            }

            UI_ScrollBar {
                id: hBar
                objectName: "hBar"
                attachItem: viewport
                bHScroll: true
                bSpace: true
                visible: contentColumn.width > viewport.width
                size: viewport.width > 0 ? contentColumn.width / viewport.width : 1
            }

            UI_ScrollBar {
                id: vBar
                objectName: "vBar"
                attachItem: viewport
                bSpace: true
                visible: contentColumn.height > viewport.height
                size: viewport.height > 0 ? contentColumn.height / viewport.height : 1
            }
        }

        Item {
            id: buttonArea
            objectName: "buttonArea"
            width: viewport.width
            height: buttonColumn.children.length > 0 ? buttonColumn.height : 0

            Column {
                id: buttonColumn
                width: parent.width
                spacing: Global.margin
            }
        }
    }

    Image {
        objectName: "logo"
        visible: window.bLogo
        source: window.bLogo ? "qrc:/Zentak.jpg" : ""
        width: 150
        height: 50
        z: 10
        anchors {
            right: parent.right
            bottom: parent.bottom
        }
    }
}
