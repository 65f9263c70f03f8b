import QtQuick 2.12
import MaterialUI.global 1.0

// A picture fitted into a 500 px square area, with a mask loader over it.
Rectangle {
    id: area

    property string imgSrc: ""
    property real srcRatio: 1
    property alias maskComp: maskLoader

    width: 500 + 2 * Global.margin
    height: width
    color: "transparent"

    function updateImg() {
        picture.source = ""
        picture.source = area.imgSrc
    }

    Image {
        id: picture
        objectName: "picture"
        anchors.centerIn: parent
        width: area.width - Global.margin
        height: area.height - Global.margin
        fillMode: Image.PreserveAspectFit
        cache: false
        source: area.imgSrc
        onStatusChanged: {
            if (status === Image.Ready && sourceSize.width > 0)
                area.srcRatio = paintedWidth / sourceSize.width
        }
    }

    Loader {
        id: maskLoader
        x: picture.x + (picture.width - picture.paintedWidth) / 2
        y: picture.y + (picture.height - picture.paintedHeight) / 2
        width: picture.paintedWidth
        height: picture.paintedHeight
    }
}
