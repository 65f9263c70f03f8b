import QtQuick 2.12

// The ROI with its fitted edge line ("image://imgProvider3"), its shorter
// side shown 50 pixels long.
Rectangle {
    id: frame

    function updateImg() {
        picture.source = ""
        picture.source = "image://imgProvider3"
    }

    readonly property real ratio: picture.sourceSize.width > 0 && picture.sourceSize.height > 0
                                  ? picture.sourceSize.width / picture.sourceSize.height : 1

    width: (ratio >= 1 ? 50 * ratio : 50) + 2
    height: (ratio >= 1 ? 50 : 50 / ratio) + 2
    color: "transparent"
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.5)

    Image {
        id: picture
        objectName: "fitEdgePicture"
        x: 1
        y: 1
        width: frame.width - 2
        height: frame.height - 2
        cache: false
    }
}
