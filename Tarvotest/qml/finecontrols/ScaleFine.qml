import QtQuick 2.12

// Eight buttons that move one edge of the ROI: the index is the edge case
// of the ROI cropper's edge move (0 top up, 1 top down, 2 right right,
// 3 right left, 4 bottom down, 5 bottom up, 6 left left, 7 left right).
Rectangle {
    id: frame

    property real btnWidth: 50
    property real btnHeight: 30
    property real size: 10

    signal clickScale(var index)

    width: 200
    height: 150
    color: "transparent"
    border.color: "black"
    border.width: 1

    // index: arrow direction (DirMark), position and whether the button
    // stands (height x width) or lies (width x height).
    readonly property var buttons: [
        { "dir": 0, "x": (width - btnWidth) / 2, "y": -btnHeight, "stand": false },
        { "dir": 4, "x": (width - btnWidth) / 2, "y": 0, "stand": false },
        { "dir": 2, "x": width, "y": (height - btnWidth) / 2, "stand": true },
        { "dir": 6, "x": width - btnHeight, "y": (height - btnWidth) / 2, "stand": true },
        { "dir": 4, "x": (width - btnWidth) / 2, "y": height, "stand": false },
        { "dir": 0, "x": (width - btnWidth) / 2, "y": height - btnHeight, "stand": false },
        { "dir": 6, "x": -btnHeight, "y": (height - btnWidth) / 2, "stand": true },
        { "dir": 2, "x": 0, "y": (height - btnWidth) / 2, "stand": true }
    ]

    Repeater {
        model: 8
        delegate: DirMark {
            objectName: "edge" + index
            x: frame.buttons[index].x
            y: frame.buttons[index].y
            width: frame.buttons[index].stand ? frame.btnHeight : frame.btnWidth
            height: frame.buttons[index].stand ? frame.btnWidth : frame.btnHeight
            dir: frame.buttons[index].dir
            markSize: frame.size
            onClickMe: frame.clickScale(index)
        }
    }
}
