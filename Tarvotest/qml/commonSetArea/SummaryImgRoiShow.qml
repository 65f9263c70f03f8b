import QtQuick 2.12

// A picture at half opacity, fitted into 800 x 640, with a mask over it.
Item {
    id: show

    property alias imgsrc: picture.source
    property real imgRatio: 1
    property Component maskComponent
    property var model
    property int initWidth: 800
    property int initHeight: 640

    width: picture.paintedWidth
    height: picture.paintedHeight

    Image {
        id: picture
        objectName: "picture"
        width: show.initWidth
        height: show.initHeight
        opacity: 0.5
        cache: false
        fillMode: Image.PreserveAspectFit
        onStatusChanged: {
            if (status === Image.Ready && sourceSize.width > 0)
                show.imgRatio = paintedWidth / sourceSize.width
        }
    }

    Loader {
        id: mask
        objectName: "mask"
        x: (picture.width - picture.paintedWidth) / 2
        y: (picture.height - picture.paintedHeight) / 2
        width: picture.paintedWidth
        height: picture.paintedHeight
        sourceComponent: show.maskComponent
        onLoaded: {
            if (item.hasOwnProperty("maskImg"))
                item.maskImg = picture
            if (item.hasOwnProperty("model"))
                item.model = show.model
        }
    }
}
