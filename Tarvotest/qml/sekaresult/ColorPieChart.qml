import QtQuick 2.12
import QtQuick.Controls 1.4

// The colour-difference chart of a colour-chart result: the a*b* diagram
// with its statistics at zoom 1, zoomed about the clicked point by clicks
// or the wheel, with the tick values written beside it.
ApplicationWindow {
    id: win

    property int scaletype: 0
    property real scaleval: 1.0
    property real maxscale: 50
    property real stepctr: 3
    property real wheelsctr: 1.0
    property int busyFlag: 0
    property var scaleHor: []
    property var scaleVert: []
    property var resInfo: []
    property string imgSrc: "image://ColorPieChartClassImage1"
    property real tbarheightctr: height / 15
    property alias chit: background
    property bool hasSaved: false
    property var parentDlg

    width: 650
    height: 720
    title: "a*b*"
    objectName: "colorPieChartWindow"

    function init() {
        scaletype = 0
        scaleval = 1.0
        busyFlag = 0
        statText.text = ""
    }
    function open() { win.visible = true }
    function close() { win.visible = false }
    function beginCal() { ColorPieChartClass.setScaleInfo(resInfo) }

    // The tick labels beside the diagram, each level with its tick.
    function addScaleInfo(hor, vert) {
        horRepeater.model = hor
        vertRepeater.model = vert
    }
    function request(mx, my) {
        resInfo = [[mx, my], [scaleval]]
        beginCal()
    }

    Component.onCompleted: init()

    Rectangle {
        id: background
        objectName: "pieBackground"
        width: win.width
        height: win.height
        color: "#cccccc"

        Rectangle {
            id: toolStrip
            width: parent.width
            height: win.tbarheightctr + 5
            color: "#aaaaaa"

            Row {
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                ControlBtn {
                    objectName: "enlargeButton"
                    width: win.tbarheightctr
                    height: win.tbarheightctr
                    plus: true
                    tooltip: "点我放大图片,图中单击要放大的位置"
                    onClicked: win.scaletype = 1
                }
                ControlBtn {
                    id: reduceButton
                    objectName: "reduceButton"
                    width: win.tbarheightctr
                    height: win.tbarheightctr
                    plus: false
                    visible: false
                    tooltip: "点我缩小图片,图中单击要缩小的位置"
                    onClicked: win.scaletype = -1
                }
            }
        }

        Rectangle {
            id: box
            objectName: "diagramBox"
            anchors.centerIn: parent
            width: diagram.sourceSize.width
            height: diagram.sourceSize.height
            color: "#f1f1f1"
            border.color: "#aaa"
            border.width: 1

            Image {
                id: diagram
                objectName: "diagram"
                anchors.fill: parent
                cache: false
            }

            MouseArea {
                id: mouse
                objectName: "diagramMouse"
                anchors.fill: parent
                hoverEnabled: true
                onEntered: cursorShape = Qt.PointingHandCursor
                onPositionChanged: if (win.busyFlag === 0) cursorShape = Qt.PointingHandCursor
                onReleased: {
                    if (win.scaletype !== 0) {
                        win.busyFlag = 1
                        cursorShape = Qt.WaitCursor
                        win.request(mouse.x, mouse.y)
                    }
                }
                onClicked: {
                    cursorShape = Qt.PointingHandCursor
                    if (win.scaletype === 0)
                        win.scaletype = 1
                    else if (win.scaleval === win.maxscale)
                        win.scaletype = -1
                    else if (win.scaleval === 1)
                        win.scaletype = 1
                    if (win.scaletype !== 0 && win.busyFlag === 0) {
                        if (win.scaletype === 1)
                            win.scaleval = Math.min(win.scaleval + win.stepctr, win.maxscale)
                        else
                            win.scaleval = Math.max(win.scaleval - win.stepctr, 1.0)
                    }
                }
                onWheel: {
                    cursorShape = Qt.OpenHandCursor
                    if (wheel.angleDelta.y > 0.2) {
                        win.scaleval = Math.min(win.scaleval + win.wheelsctr, win.maxscale)
                        win.scaletype = 1
                    } else if (wheel.angleDelta.y < -0.2) {
                        win.scaleval = Math.max(win.scaleval - win.wheelsctr, 1.0)
                        win.scaletype = -1
                    }
                    win.request(wheel.x, wheel.y)
                }
            }

            Text {
                id: statText
                objectName: "statText"
                anchors.left: parent.left
                anchors.top: parent.top
                width: parent.width - 5
                height: parent.height
                color: "#606060"
                horizontalAlignment: Text.AlignRight
                font.weight: Font.Black
                font.pointSize: 8
            }
        }

        Text {
            text: "b*"
            x: 20
            y: win.height / 2
            font.weight: Font.DemiBold
            font.pixelSize: 20
            rotation: -90
        }
        Text {
            text: "a*"
            x: win.width / 2
            y: 680
            font.bold: true
            font.pixelSize: 20
        }
        Item {
            id: vertLabels
            objectName: "vertLabels"
            anchors.fill: parent
            Repeater {
                id: vertRepeater
                Text {
                    x: box.x - width - 6
                    y: box.y + modelData.pos - height / 2
                    font.pixelSize: 10
                    text: String(modelData.val)
                }
            }
        }
        Item {
            id: horLabels
            objectName: "horLabels"
            anchors.fill: parent
            Repeater {
                id: horRepeater
                Text {
                    x: box.x + modelData.pos - width / 2
                    y: box.y + box.height + 6
                    font.pixelSize: 10
                    text: String(modelData.val)
                }
            }
        }
    }

    Connections {
        target: ColorPieChartClass
        function onImgReady() {
            diagram.source = ""
            diagram.source = win.imgSrc
            reduceButton.visible = win.scaleval > 1
            win.busyFlag = 0
            if (win.scaleval > 1)
                statText.text = ""
        }
        function onAxisScaleInfo(jsonhor, jsonvert) {
            win.scaleHor = JSON.parse(jsonhor)
            win.scaleVert = JSON.parse(jsonvert)
            win.addScaleInfo(win.scaleHor, win.scaleVert)
        }
        function onColorErrInfo(crErrInfo) { statText.text = crErrInfo }
    }
}
