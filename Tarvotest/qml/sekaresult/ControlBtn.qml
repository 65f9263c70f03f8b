import QtQuick 2.12
import QtQuick.Controls 1.4

// A square tool-bar button painted as a magnifier with a plus (enlarge) or
// a minus (reduce), with its tooltip.
Rectangle {
    id: btn

    property bool plus: true
    property string tooltip: ""
    signal clicked()

    color: area.pressed ? "#888888" : (area.containsMouse ? "#999999" : "transparent")
    radius: 3

    Canvas {
        anchors.fill: parent
        anchors.margins: parent.width / 6
        onPaint: {
            var ctx = getContext("2d")
            var s = width
            ctx.reset()
            ctx.strokeStyle = "#ffffff"
            ctx.lineWidth = Math.max(2, s / 12)
            ctx.beginPath()
            ctx.arc(s * 0.42, s * 0.42, s * 0.32, 0, 2 * Math.PI)
            ctx.moveTo(s * 0.65, s * 0.65)
            ctx.lineTo(s * 0.95, s * 0.95)
            ctx.moveTo(s * 0.27, s * 0.42)
            ctx.lineTo(s * 0.57, s * 0.42)
            if (btn.plus) {
                ctx.moveTo(s * 0.42, s * 0.27)
                ctx.lineTo(s * 0.42, s * 0.57)
            }
            ctx.stroke()
        }
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: btn.clicked()
    }

    Rectangle {
        visible: area.containsMouse && btn.tooltip !== ""
        x: btn.width
        y: btn.height
        z: 10
        width: tipText.width + 8
        height: tipText.height + 4
        color: "#ffffe0"
        border.color: "#888888"
        Text { id: tipText; anchors.centerIn: parent; text: btn.tooltip }
    }
}
