import QtQuick 2.12
import "qrc:/finecontrols"

// The ROI frame with the analyser's patches: a left click selects a patch
// and shows its four arrows, a right click clears the selection; an arrow
// asks to move the patch (0 left, 1 up, 2 right, 3 down).
Rectangle {
    id: mask

    property var model
    property bool bVisible: true
    // The analyser whose patches are shown (its index is the selection).
    property var vantor: ColorPatches

    signal fineRoi(var index, var dir)

    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(255, 0, 0, 0.5)
    visible: bVisible

    Repeater {
        model: mask.model
        delegate: Rectangle {
            id: patch
            objectName: "patch" + index
            readonly property bool selected: mask.vantor && mask.vantor.index === index
            x: leftMargin
            y: topMargin
            width: rectWidth
            height: rectHeight
            border.color: rectColor
            border.width: selected ? 2 : 1
            color: selected ? "red" : Qt.rgba(0.1, 0.1, 0.1, 0.1)

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    if (!mask.vantor)
                        return
                    mask.vantor.index = (mouse.button === Qt.LeftButton) ? index : -1
                }
            }

            readonly property real ms: Math.min(width, height) / 3
            DirMark {
                visible: patch.selected
                width: patch.width / 3; height: patch.height * 2 / 3
                x: -width; y: (patch.height - height) / 2
                dir: 6; markSize: Math.min(width, height) / 3
                onClickMe: mask.fineRoi(index, 0)
            }
            DirMark {
                visible: patch.selected
                width: patch.height * 2 / 3; height: patch.width / 3
                x: (patch.width - width) / 2; y: -height
                dir: 0; markSize: Math.min(width, height) / 3
                onClickMe: mask.fineRoi(index, 1)
            }
            DirMark {
                objectName: "patchRight"
                visible: patch.selected
                width: patch.width / 3; height: patch.height * 2 / 3
                x: patch.width; y: (patch.height - height) / 2
                dir: 2; markSize: Math.min(width, height) / 3
                onClickMe: mask.fineRoi(index, 2)
            }
            DirMark {
                visible: patch.selected
                width: patch.height * 2 / 3; height: patch.width / 3
                x: (patch.width - width) / 2; y: patch.height
                dir: 4; markSize: Math.min(width, height) / 3
                onClickMe: mask.fineRoi(index, 3)
            }
        }
    }
}
