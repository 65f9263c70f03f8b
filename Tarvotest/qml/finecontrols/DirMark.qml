import QtQuick 2.12

// A direction button: a white open chevron pointing in direction DIR
// (0 up, 1 up-right, 2 right, 3 down-right, 4 down, 5 down-left, 6 left,
// 7 up-left) on a dark face that lightens while hovered.
Rectangle {
    id: mark

    property real markSize: 10
    property int dir: 0

    signal clickMe()

    width: 50
    height: 30
    color: hover.containsMouse ? Qt.rgba(0.5, 0.3, 0.4, 0.7) : Qt.rgba(0.1, 0.1, 0.1, 0.7)

    onDirChanged: chevron.requestPaint()
    onMarkSizeChanged: chevron.requestPaint()

    Canvas {
        id: chevron
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            ctx.reset()
            var cx = width / 2, cy = height / 2
            var a = Math.PI / 2 - Math.PI / 4 * mark.dir
            var pts = [a + 2 * Math.PI / 3, a, a - 2 * Math.PI / 3]
            ctx.strokeStyle = "white"
            ctx.lineWidth = 2
            ctx.beginPath()
            for (var i = 0; i < pts.length; ++i) {
                var px = cx + mark.markSize * Math.cos(pts[i])
                var py = cy - mark.markSize * Math.sin(pts[i])
                if (i === 0)
                    ctx.moveTo(px, py)
                else
                    ctx.lineTo(px, py)
            }
            ctx.stroke()
        }
    }

    MouseArea {
        id: hover
        anchors.fill: parent
        hoverEnabled: true
        onClicked: mark.clickMe()
    }
}
