import QtQuick 2.12

// The ROI layer of a fine adjustment: one rectangle per ROI; the current one
// (the analyser's index) is filled and shows its four move marks.
Rectangle {
    id: layer

    property bool bVisible: false
    property var model
    property var vantor

    signal fineRoi(var index, var dir)

    visible: bVisible
    color: "transparent"
    border.color: Qt.rgba(1, 0, 0, 0.5)

    Image { anchors.centerIn: parent; source: "qrc:/cross.png" }

    Repeater {
        model: layer.model
        Rectangle {
            id: roi
            readonly property int roiIndex: index
            readonly property bool current: layer.vantor ? layer.vantor.index === index : false
            x: leftMargin
            y: topMargin
            width: rectWidth
            height: rectHeight
            color: current ? "red" : "transparent"
            border.color: "red"
            border.width: current ? 2 : 1

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onClicked: {
                    if (!layer.vantor)
                        return
                    layer.vantor.index = mouse.button === Qt.RightButton ? -1 : index
                }
            }

            Repeater {
                model: roi.current ? 4 : 0
                Rectangle {
                    width: 10
                    height: 10
                    radius: 5
                    color: "yellow"
                    x: modelData === 0 ? -12 : (modelData === 2 ? roi.width + 2 : roi.width / 2 - 5)
                    y: modelData === 1 ? -12 : (modelData === 3 ? roi.height + 2 : roi.height / 2 - 5)
                    MouseArea { anchors.fill: parent; onClicked: layer.fineRoi(roi.roiIndex, modelData) }
                }
            }
        }
    }
}
