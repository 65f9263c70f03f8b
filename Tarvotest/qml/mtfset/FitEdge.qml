import QtQuick 2.12

// The fitted edge picture of the slanted-edge result.
Rectangle {
    id: frame
    border.width: 1
    border.color: "#808080"
    width: picture.width + 2
    height: picture.height + 2

    function updateImg() {
        picture.source = ""
        picture.source = "image://imgProvider3"
    }

    Image {
        id: picture
        x: 1
        y: 1
        cache: false
        source: "image://imgProvider3"
        readonly property real shorter: Math.max(1, Math.min(sourceSize.width, sourceSize.height))
        width: sourceSize.width * 50 / shorter
        height: sourceSize.height * 50 / shorter
    }
}
