import QtQuick 2.12

// A 3 x 3 grid of direction buttons (the centre cell empty) that reports the
// grid index of the button clicked.
Item {
    id: circle

    property real btnWidth: 20
    property real btnHeight: 20
    readonly property var dirs: [7, 0, 1, 6, -1, 2, 5, 4, 3]

    signal clickMark(var index)

    width: 3 * btnWidth
    height: 3 * btnHeight

    Grid {
        columns: 3
        Repeater {
            model: 9
            delegate: DirMark {
                width: circle.btnWidth
                height: circle.btnHeight
                markSize: Math.min(width, height) / 3
                dir: Math.max(0, circle.dirs[index])
                opacity: circle.dirs[index] < 0 ? 0 : 1
                enabled: circle.dirs[index] >= 0
                onClickMe: circle.clickMark(index)
            }
        }
    }
}
