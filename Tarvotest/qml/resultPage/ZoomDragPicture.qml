import QtQuick 2.12

// A clipped area with a picture that can be dragged by at most half its size
// in each direction and zoomed by 1.1 per wheel notch about the mouse while
// Ctrl is held.
Item {
    id: area

    property string source: ""

    function reload() {
        picture.source = ""
        picture.source = area.source
    }

    width: 490
    height: 560
    clip: true

    Image {
        id: picture
        objectName: "zoomDragPicture"
        width: area.width
        height: area.height
        cache: false
        fillMode: Image.PreserveAspectFit
        transformOrigin: Item.TopLeft
    }

    MouseArea {
        anchors.fill: parent
        drag.target: picture
        drag.minimumX: -picture.width * picture.scale / 2
        drag.maximumX: picture.width * picture.scale / 2
        drag.minimumY: -picture.height * picture.scale / 2
        drag.maximumY: picture.height * picture.scale / 2
        onWheel: {
            if (!(wheel.modifiers & Qt.ControlModifier)) {
                wheel.accepted = false
                return
            }
            var factor = wheel.angleDelta.y > 0 ? 1.1 : 1 / 1.1
            // Zoom about the mouse: keep the picture point under it in place.
            picture.x = wheel.x - (wheel.x - picture.x) * factor
            picture.y = wheel.y - (wheel.y - picture.y) * factor
            picture.scale *= factor
        }
    }
}
