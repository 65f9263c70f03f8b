import QtQuick 2.7
// After QtQuick, so that Image is the one of this folder (with averageColor).
import "."

// An image seen through a circle.
Item {
    id: item

    property alias source: image.source
    property alias status: image.status
    property alias averageColor: image.averageColor
    property alias sourceSize: image.sourceSize
    property alias asynchronous: image.asynchronous
    property alias cache: image.cache
    property alias fillMode: image.fillMode

    width: image.implicitWidth
    height: image.implicitHeight

    Image {
        id: image
        anchors.fill: parent
        smooth: true
        mipmap: true
        visible: false
    }

    CircleMask {
        anchors.fill: parent
        source: image
    }
}
