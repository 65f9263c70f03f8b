import QtQuick 2.12
import MaterialUI 1.0

// The ROI frame of a TV-line wedge with the lines of its last result: the
// wedge's start and end in grey, the limit in green.
Rectangle {
    id: mask

    property real wsl: 0
    property real lmt: 0
    property real wel: 0
    property bool bVisible: false

    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(255, 0, 0, 0.5)

    Divider {
        objectName: "wslLine"
        y: mask.wsl - height / 2
        visible: mask.bVisible
        color: Qt.rgba(0, 0, 0, 0.5)
    }
    Divider {
        objectName: "lmtLine"
        y: mask.lmt - height / 2
        visible: mask.bVisible
        color: Qt.rgba(0, 255, 0, 0.5)
    }
    Divider {
        objectName: "welLine"
        y: mask.wel - height / 2
        visible: mask.bVisible
        color: Qt.rgba(0, 0, 0, 0.5)
    }
}
