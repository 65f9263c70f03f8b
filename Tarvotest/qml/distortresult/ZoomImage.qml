import QtQuick 2.12

// A picture that the mouse wheel zooms and a drag moves, reloaded on demand.
Flickable {
    id: view

    property string source: ""
    property real zoom: 1.0

    function reload() {
        picture.source = ""
        picture.source = view.source
    }

    width: 600
    height: 400
    clip: true
    contentWidth: Math.max(width, picture.paintedWidth * zoom)
    contentHeight: Math.max(height, picture.paintedHeight * zoom)

    Image {
        id: picture
        objectName: "zoomPicture"
        width: view.width * view.zoom
        height: view.height * view.zoom
        cache: false
        fillMode: Image.PreserveAspectFit
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.NoButton
        onWheel: view.zoom = Math.max(1.0, Math.min(8.0, view.zoom * (wheel.angleDelta.y > 0 ? 1.25 : 0.8)))
    }
}
