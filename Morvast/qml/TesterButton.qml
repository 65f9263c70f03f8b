import QtQuick 2.9

// A flat coloured button of the tester: pressing it halves its alpha.
Rectangle {
    id: root
    property alias text: caption.text
    property color baseColor: Qt.rgba(71 / 255, 164 / 255, 165 / 255, 1.0)
    signal clicked()

    // 140 wide, wider when a caption (an English one) needs more.
    width: Math.max(140, Math.ceil(caption.implicitWidth) + 24)
    height: 30
    radius: 4.8
    color: Qt.rgba(baseColor.r, baseColor.g, baseColor.b, mouse.pressed ? 0.5 : 1.0)

    Text {
        id: caption
        anchors.centerIn: parent
        color: "#fff"
        font.bold: true
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        onClicked: root.clicked()
    }
}
