import QtQuick 2.12

// Rectangles over a picture: one per entry of the model (roles topMargin,
// leftMargin, rectWidth, rectHeight, rectColor), in picture pixels. A double
// click on a rectangle reports its index.
Repeater {
    id: overlay

    property Item maskImg
    signal dbClick(int index)

    delegate: Rectangle {
        objectName: "overlayRect" + index
        parent: overlay.maskImg ? overlay.maskImg : overlay.parent
        x: leftMargin
        y: topMargin
        width: rectWidth
        height: rectHeight
        color: Qt.rgba(0.1, 0.1, 0.1, 0.1)
        border.width: 1
        border.color: rectColor
        z: 2

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.ArrowCursor
            onDoubleClicked: overlay.dbClick(index)
        }
    }
}
