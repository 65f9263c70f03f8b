import QtQuick 2.5

// A thin line centred in an 8 px strip across the parent.
Item {
    id: divider

    property alias color: line.color

    anchors {
        left: parent ? parent.left : undefined
        right: parent ? parent.right : undefined
    }
    height: 8

    ThinDivider {
        id: line
        anchors.verticalCenter: parent.verticalCenter
    }
}
