import QtQuick 2.5

// Base of the popups: shown or hidden through open(), close() and toggle().
FocusScope {
    id: popup

    property color overlayColor: "transparent"
    property string overlayLayer: "overlayLayer"
    property bool showing: false

    signal opened

    function toggle(widget) {
        if (showing)
            close()
        else
            open(widget)
    }

    function open() {
        showing = true
        forceActiveFocus()
        opened()
    }

    function close() {
        showing = false
    }
}
