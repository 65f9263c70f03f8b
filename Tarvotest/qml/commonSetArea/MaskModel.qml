import QtQuick 2.12

// One outlined rectangle per patch of MODEL, with its limit value written
// in the middle when it has one.
Item {
    id: mask
    property var maskImg
    property var model
    anchors.fill: parent

    Repeater {
        model: mask.model
        Rectangle {
            x: leftMargin
            y: topMargin
            width: rectWidth
            height: rectHeight
            color: Qt.rgba(0.5, 0.5, 0.5, 0.1)
            border.width: 1
            border.color: rectColor
            // The value shrinks to fit its own patch, so that the values of
            // patches lying close together do not run into each other.
            Text {
                objectName: "limitLabel"
                anchors.fill: parent
                anchors.margins: 1
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                fontSizeMode: Text.Fit
                minimumPixelSize: 5
                font.pixelSize: 13
                font.bold: true
                text: typeof lmtVal !== "undefined" ? lmtVal : ""
            }
        }
    }
}
