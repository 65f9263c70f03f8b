import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/analysisJs/Analysis.js" as Analysis

// The photograph of the manual analysis page with its rubber band: a drag
// draws a ROI, the release adds it to the ROI list and asks for its
// fine-adjustment dialog; a double click on the drawn rectangle asks again.
Rectangle {
    id: body
    objectName: "analysisBody"

    property string imgSrc: "image://imgProvider1"
    // Picture pixels per displayed pixel.
    readonly property real ratio: imgOffer.scale > 0 ? 1 / imgOffer.scale : 1
    property alias roiModel: overlayModel
    property alias image: photo
    property alias errorWindow: errorWin

    signal showRoiAnalysis(var roi)
    signal notifyHide()

    width: photo.width
    height: photo.height
    color: "transparent"

    ListModel { id: overlayModel }

    Image {
        id: photo
        objectName: "photo"
        cache: false
        source: ""
    }

    MouseArea {
        id: drawArea
        objectName: "drawArea"
        anchors.fill: photo
        cursorShape: Qt.CrossCursor
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: {
            if (mouse.button === Qt.LeftButton)
                Analysis.pressRoi(mouse)
        }
        onPositionChanged: {
            if (pressedButtons & Qt.LeftButton)
                Analysis.roiDrawWhenPressAndDrag(mouse, overlayModel)
        }
        // A double click on the drawn rectangle opens its ROI's dialog again.
        onDoubleClicked: {
            for (var i = 0; i < overlayModel.count; ++i) {
                var e = overlayModel.get(i)
                if (mouse.x >= e.leftMargin && mouse.x <= e.leftMargin + e.rectWidth && mouse.y >= e.topMargin
                        && mouse.y <= e.topMargin + e.rectHeight) {
                    var n = RoiLists.roiList.length - overlayModel.count + i
                    if (n >= 0)
                        body.showRoiAnalysis(RoiLists.getRoi(n))
                    return
                }
            }
        }
        onReleased: {
            if (mouse.button !== Qt.LeftButton)
                return
            if (mouse.x > photo.sourceSize.width || mouse.y > photo.sourceSize.height) {
                Analysis.releaseRoi(overlayModel, mouse)
                errorWin.show()
                return
            }
            var drawn = Analysis.releaseRoi(overlayModel, mouse)
            if (drawn.length === 0)
                return
            // The picture's size in its own pixels, never more than it has.
            var imgW = Math.floor(photo.sourceSize.width * body.ratio)
            var imgH = Math.floor(photo.sourceSize.height * body.ratio)
            var r = Analysis.toImageRect(drawn, body.ratio, imgW, imgH)
            if (r.length === 0)
                return
            RoiLists.addRoi(r[0], r[1], r[2], r[3])
            var rois = RoiLists.roiList
            body.showRoiAnalysis(rois[rois.length - 1])
        }
    }

    // The drawn rectangle (the last ROI of the list).
    Repeater {
        model: overlayModel
        delegate: Rectangle {
            objectName: "overlayRect" + index
            x: leftMargin
            y: topMargin
            width: rectWidth
            height: rectHeight
            color: "transparent"
            border.width: 1
            border.color: rectColor
        }
    }

    Window {
        id: errorWin
        objectName: "outOfBounds"
        width: 200
        height: 140
        visible: false
        flags: Qt.Dialog
        title: qsTr("Error")

        Text {
            objectName: "outOfBoundsText"
            width: parent.width
            y: 35
            color: "red"
            font.family: "Microsoft Yahei"
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Out of bounds, \nplease reselect !")
        }

        TARVO_Button {
            objectName: "outOfBoundsOk"
            x: 35
            y: 100
            width: 130
            height: 25
            text: qsTr("OK")
            onClicked: errorWin.close()
        }
    }

    Component.onCompleted: {
        RoiLists.clear()
        overlayModel.clear()
        photo.source = ""
        photo.source = body.imgSrc
    }
}
