import QtQuick 2.7 as QQ

// An image that also reports the average colour of its picture.
QQ.Image {
    id: image

    property color averageColor

    onStatusChanged: canvas.tryAverage()

    QQ.Canvas {
        id: canvas
        objectName: "averageCanvas"

        property bool done: false

        visible: false
        width: image.sourceSize.width > 0 ? image.sourceSize.width : 1
        height: image.sourceSize.height > 0 ? image.sourceSize.height : 1

        // Averages every fifth pixel, starting with the fifth; channels are
        // summed and divided by the count, rounded down.
        function average() {
            if (done || image.source == "")
                return
            var ctx = getContext("2d")
            if (!ctx)
                return
            done = true
            ctx.drawImage(image.source, 0, 0)
            var data = ctx.getImageData(0, 0, width, height).data
            var r = 0, g = 0, b = 0, a = 0, count = 0
            for (var i = 16; i + 3 < data.length; i += 20) {
                r += data[i]
                g += data[i + 1]
                b += data[i + 2]
                a += data[i + 3]
                ++count
            }
            if (count === 0)
                return
            image.averageColor = Qt.rgba(Math.floor(r / count) / 255, Math.floor(g / count) / 255,
                                         Math.floor(b / count) / 255, Math.floor(a / count) / 255)
        }

        // A picture that is still loading when the canvas becomes available
        // is averaged once it is ready.
        function tryAverage() {
            if (done || !available || image.status !== QQ.Image.Ready)
                return
            loadImage(image.source)
            if (isImageLoaded(image.source))
                average()
        }

        onAvailableChanged: tryAverage()
        onImageLoaded: tryAverage()
    }
}
