import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/analysisJs/Analysis.js" as Analysis
import "qrc:/customset"

// The custom chart's photograph at the preview's own size, for drawing a ROI
// on a larger picture: a completed drag adds the ROI (cut to the photograph)
// and closes the window; Escape closes it.
AppWindow {
    id: win

    property var imgSrc
    // Picture pixels per displayed pixel.
    readonly property real ratio: imgOffer.scale > 0 ? 1 / imgOffer.scale : 1
    property alias overlayModel: maskModel
    property alias image: photo

    signal sendRoi(int index, var roi)

    bDomal: true
    flags: Qt.Window | Qt.FramelessWindowHint

    function updateImg() {
        if (!imgSrc)
            return
        photo.source = ""
        photo.source = imgSrc
    }

    function rebuildOverlay(lists) {
        maskModel.clear()
        var s = imgOffer.scale
        for (var i = 0; i < lists.length; ++i) {
            var r = lists[i]
            if (!r)
                continue
            maskModel.append({
                "topMargin": r.y * s,
                "leftMargin": r.x * s,
                "rectWidth": r.width * s,
                "rectHeight": r.height * s,
                "rectFlag": r.bFine,
                "rectColor": "red"
            })
        }
    }

    ListModel { id: maskModel }

    FocusScope {
        width: photo.width
        height: photo.height
        focus: true
        Keys.onEscapePressed: win.close()

        Image {
            id: photo
            objectName: "fullPhoto"
            cache: false
            source: ""
            onStatusChanged: {
                if (status === Image.Ready) {
                    win.x = (Screen.desktopAvailableWidth - photo.width) / 2
                    win.y = (Screen.desktopAvailableHeight - photo.height) / 2
                }
            }

            MouseArea {
                objectName: "fullDrawArea"
                anchors.fill: parent
                cursorShape: Qt.CrossCursor
                onPressed: {
                    if (mouse.button === Qt.LeftButton)
                        Analysis.pressRoi(mouse)
                }
                onPositionChanged: {
                    if (pressedButtons & Qt.LeftButton)
                        Analysis.roiDrawWhenPressAndDrag(mouse, bandModel)
                }
                onReleased: {
                    var drawn = Analysis.releaseRoi(bandModel, mouse)
                    bandModel.clear()
                    if (drawn.length !== 4)
                        return
                    var s = imgOffer.scale > 0 ? imgOffer.scale : 1
                    var r = Analysis.toImageRect(drawn, win.ratio, Math.floor(photo.sourceSize.width / s),
                                                 Math.floor(photo.sourceSize.height / s))
                    if (r.length === 0)
                        return
                    RoiLists.addRoi(r[0], r[1], r[2], r[3])
                    var rois = RoiLists.roiList
                    win.sendRoi(rois.length - 1, rois[rois.length - 1])
                    win.close()
                }
            }

            Repeater {
                model: ListModel { id: bandModel }
                delegate: Rectangle {
                    x: leftMargin
                    y: topMargin
                    width: rectWidth
                    height: rectHeight
                    color: "transparent"
                    border.width: 1
                    border.color: rectColor
                }
            }

            CustomMask {
                objectName: "fullMask"
                anchors.fill: parent
                bVisible: true
                model: maskModel
            }
        }
    }

    Connections {
        target: RoiLists
        function onFineRoiChanged(lists) { win.rebuildOverlay(lists) }
    }
}
