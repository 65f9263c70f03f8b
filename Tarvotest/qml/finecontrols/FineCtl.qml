import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2

// The fine-move pad: four buttons around the move square move the whole ROI
// (0 up, 1 right, 2 down, 3 left), the eight buttons of the scale square
// move one edge, and the three choices set the step (tiny 1 px, normal
// 5 px, rough 25 px).
Rectangle {
    id: pad

    property real btnWidth: 40
    property real btnHeight: 20
    property real arrowSize: btnHeight / 3
    property bool bCornor: false

    signal moveWhole(var index)
    signal moveScale(var index)
    signal moveCornor(var cornor, var index)
    signal actualy(int index)

    width: 6 * btnWidth
    height: scaleSquare.y + scaleSquare.height + btnHeight + (width - moveSquare.width) / 2
    color: "transparent"

    Rectangle {
        id: moveSquare
        objectName: "moveSquare"
        width: pad.width / 2
        height: width
        anchors.horizontalCenter: parent.horizontalCenter
        y: (pad.width - width) / 2
        color: "transparent"
        border.color: "black"
        border.width: 1

        DirMark {
            objectName: "moveUp"
            width: pad.btnWidth; height: pad.btnHeight
            x: (parent.width - width) / 2; y: -height
            dir: 0; markSize: pad.arrowSize
            onClickMe: pad.moveWhole(0)
        }
        DirMark {
            objectName: "moveRight"
            width: pad.btnHeight; height: pad.btnWidth
            x: parent.width; y: (parent.height - height) / 2
            dir: 2; markSize: pad.arrowSize
            onClickMe: pad.moveWhole(1)
        }
        DirMark {
            objectName: "moveDown"
            width: pad.btnWidth; height: pad.btnHeight
            x: (parent.width - width) / 2; y: parent.height
            dir: 4; markSize: pad.arrowSize
            onClickMe: pad.moveWhole(2)
        }
        DirMark {
            objectName: "moveLeft"
            width: pad.btnHeight; height: pad.btnWidth
            x: -width; y: (parent.height - height) / 2
            dir: 6; markSize: pad.arrowSize
            onClickMe: pad.moveWhole(3)
        }
    }

    ScaleFine {
        id: scaleSquare
        objectName: "scaleSquare"
        width: pad.width * 2 / 3
        height: width
        x: moveSquare.x + (moveSquare.width - width) / 2
        y: moveSquare.y + moveSquare.height + moveSquare.height * 2 / 3
        btnWidth: pad.btnWidth
        btnHeight: pad.btnHeight
        size: pad.arrowSize
        onClickScale: pad.moveScale(index)

        Column {
            anchors.centerIn: parent
            QC2.RadioButton {
                id: tiny
                objectName: "stepTiny"
                text: qsTr("tiny")
                checked: true
                onClicked: pad.actualy(0)
            }
            QC2.RadioButton {
                objectName: "stepNormal"
                text: qsTr("normal")
                onClicked: pad.actualy(1)
            }
            QC2.RadioButton {
                objectName: "stepRough"
                text: qsTr("rough")
                onClicked: pad.actualy(2)
            }
        }

        Repeater {
            model: 4
            delegate: EightFineCircle {
                // 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
                visible: pad.bCornor
                btnWidth: pad.btnHeight
                btnHeight: pad.btnHeight
                x: (index % 2 === 0) ? -pad.btnWidth - width / 2 : scaleSquare.width + pad.btnWidth - width / 2
                y: (index < 2) ? -pad.btnHeight - height / 2 : scaleSquare.height + pad.btnHeight - height / 2
                readonly property int corner: model.index
                onClickMark: pad.moveCornor(corner, index)
            }
        }
    }
}
