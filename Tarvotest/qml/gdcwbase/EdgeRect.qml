import QtQuick 2.12

// A thin frame around an input or a block.
Rectangle {
    property alias twidth: frame.width
    property alias theight: frame.height
    id: frame
    width: 10
    height: 10
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(0.1, 0.1, 0.1, 0.5)
}
