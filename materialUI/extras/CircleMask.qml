import QtQuick 2.5
import QtGraphicalEffects 1.0

// Shows SOURCE through a circle (a rounded rectangle for a non-square item).
Item {
    id: item

    property Item source

    Rectangle {
        id: circleMask
        anchors.fill: parent
        radius: Math.max(width / 2, height / 2)
        visible: false
    }

    OpacityMask {
        anchors.fill: parent
        source: item.source
        maskSource: circleMask
    }
}
