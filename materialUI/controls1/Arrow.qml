import QtQuick 2.7

// A square with a white triangle pointing up (0), right (1), down (2) or left (3).
Canvas {
    id: canvas

    property real dir: 0

    width: 20
    height: 20

    onDirChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d")
        var w = width
        var h = height
        ctx.reset()
        ctx.fillStyle = Qt.rgba(0.1, 0.1, 0.1, 0.7)
        ctx.fillRect(0, 0, w, h)

        var points
        if (dir === 0)
            points = [[w / 2, h / 4], [w / 4, 3 * h / 4], [3 * w / 4, 3 * h / 4]]
        else if (dir === 1)
            points = [[3 * w / 4, h / 2], [w / 4, h / 4], [w / 4, 3 * h / 4]]
        else if (dir === 2)
            points = [[w / 2, 3 * h / 4], [3 * w / 4, h / 4], [w / 4, h / 4]]
        else
            points = [[w / 4, h / 2], [3 * w / 4, 3 * h / 4], [3 * w / 4, h / 4]]

        ctx.fillStyle = Qt.rgba(1, 1, 1, 0.7)
        ctx.beginPath()
        ctx.moveTo(points[0][0], points[0][1])
        ctx.lineTo(points[1][0], points[1][1])
        ctx.lineTo(points[2][0], points[2][1])
        ctx.closePath()
        ctx.fill()
    }
}
