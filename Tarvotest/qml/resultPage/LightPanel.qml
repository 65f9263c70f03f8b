import QtQuick 2.12

// A light panel behind blocks that draw dark text, for the dark result windows.
Rectangle {
    default property alias content: inner.data
    color: "#F0F0F0"
    radius: 2
    width: inner.childrenRect.width + 16
    height: inner.childrenRect.height + 16

    Item {
        id: inner
        x: 8
        y: 8
        width: childrenRect.width
        height: childrenRect.height
    }
}
