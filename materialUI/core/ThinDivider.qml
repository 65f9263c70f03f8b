import QtQuick 2.5

// A one-pixel line across the parent.
Rectangle {
    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: 1
    color: Qt.rgba(0, 0, 0, 0.1)
}
