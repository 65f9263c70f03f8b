import QtQuick 2.12

// The custom chart's ROIs drawn over the picture. A left click marks a ROI
// for fine adjustment, a right click unmarks a marked one and asks for the
// removal of an unmarked one, a double click asks for its settings.
Rectangle {
    id: mask

    property bool bVisible: false
    property alias model: rects.model
    property var vantor

    signal removeRoi(var index)
    signal dbClick(var index)
    signal leftClicked(var index)

    color: "transparent"
    border.color: Qt.rgba(1, 0, 0, 0.5)
    border.width: 1
    z: 1
    visible: bVisible

    Repeater {
        id: rects

        delegate: Rectangle {
            id: roiRect
            objectName: "maskRoi" + index

            property bool marked: rectFlag

            x: leftMargin
            y: topMargin
            width: rectWidth
            height: rectHeight
            z: 2
            border.color: rectColor
            border.width: marked ? 2 : 1
            color: marked ? Qt.rgba(1, 0, 0, 0.2) : Qt.rgba(0.1, 0.1, 0.1, 0.1)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                hoverEnabled: true
                cursorShape: Qt.ArrowCursor

                onClicked: {
                    var i = index
                    if (mouse.button === Qt.LeftButton) {
                        mask.leftClicked(i)
                        if (mask.vantor)
                            mask.vantor.index = i
                        roiRect.marked = true
                        RoiLists.setRoiFineFlag(i, true)
                    } else if (roiRect.marked) {
                        if (mask.vantor)
                            mask.vantor.index = -1
                        roiRect.marked = false
                        RoiLists.setRoiFineFlag(i, false)
                    } else {
                        mask.removeRoi(i)
                    }
                }
                onDoubleClicked: mask.dbClick(index)
            }
        }
    }
}
