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

    // Room kept for a window manager's frame: its title bar above the
    // window and its border around it. The program moves every window so
    // that its frame lies inside the available desktop (WindowFitter, with
    // the same allowance); the viewport below leaves this room.
    readonly property int frameTop: 32
    readonly property int frameSide: 6

    // Takes the size of the content before showing, so that the window never
    // shows at a size it does not keep.
    function open() {
        fitToContent()
        window.show()
        sizeTimer.start()
    }

    function fitToContent() {
        var w = mainColumn.width + 2 * Global.margin
        var h = mainColumn.height + 2 * Global.margin
        if (w !== window.width)
            window.width = w
        if (h !== window.height)
            window.height = h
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
        onTriggered: window.fitToContent()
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
            // At most the desktop less the window manager's frame, the
            // margins and the buttons below.
            // A vertical scroll bar takes its own strip beside the content
            // rather than covering the content's right edge.
            width: Math.min(contentColumn.width + (vBar.visible ? vBar.width : 0), Screen.desktopAvailableWidth - 32,
                            Screen.desktopAvailableWidth - 2 * window.frameSide - 4 * Global.margin)
            height: Math.min(contentColumn.height, Screen.desktopAvailableHeight - 100,
                             Screen.desktopAvailableHeight - window.frameTop - window.frameSide - 3 * Global.margin
                             - buttonArea.height)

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
