import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// Frame of the automatic pages: the picture at its own size with the patch
// mask over its top-left corner, and the page's button column on the right.
Rectangle {
    id: model

    default property alias rightArea: rightColumn.data
    property Component maskComp
    property alias maskloader: maskLoader
    property alias ratio: imageArea.srcRatio
    property var vantor
    property string imgSrc: ""
    property var parentDlg
    property var setting
    property var resultsaveObj

    signal autoAnalysisFailed()

    width: row.width
    height: row.height
    color: "transparent"

    onMaskCompChanged: maskLoader.sourceComponent = maskComp

    function updateImg() {
        console.log("update img")
        picture.source = ""
        picture.source = model.imgSrc
    }

    // Places the mask at (X, Y) with the given size, in displayed pixels.
    function moveRoi(x, y, width, height) {
        if (maskLoader.status !== Loader.Ready)
            return
        console.log("move roi")
        maskLoader.x = x
        maskLoader.y = y
        maskLoader.item.width = width
        maskLoader.item.height = height
    }

    Row {
        id: row
        spacing: Global.margin

        Item {
            id: imageArea
            objectName: "imageArea"
            property real srcRatio: imgOffer.scale > 0 ? 1 / imgOffer.scale : 1
            width: picture.width
            height: picture.height

            Image {
                id: picture
                objectName: "autoPicture"
                cache: false
                fillMode: Image.Pad
            }

            Loader {
                id: maskLoader
                objectName: "maskLoader"
                x: 0
                y: 0
                // Over the whole picture until a page moves it onto a ROI.
                onLoaded: {
                    item.width = Qt.binding(function() { return picture.width })
                    item.height = Qt.binding(function() { return picture.height })
                }
            }
        }

        Item {
            id: rightArea
            width: rightColumn.width + 2 * Global.margin
            height: imageArea.height

            Column {
                id: rightColumn
                x: Global.margin
                y: Global.margin
                spacing: Global.margin
            }
        }
    }
}
