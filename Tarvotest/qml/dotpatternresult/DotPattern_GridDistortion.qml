import QtQuick 2.12
import DotPatternGridResult 1.0
import "qrc:/resultModel"

// The dot grid drawn on the photograph: each dot joined from its ideal grid
// position to its measured centre.
ResultModel {
    id: win

    property alias resultObj: grid.result
    property alias page: grid

    title: "DOT PATTERN GRID"
    objectName: "dotPatternGrid"
    vantor: singleRoiVantor

    DotPatternGridResult {
        id: grid
        profile: Profile
        setting: win.setting ? win.setting : null
        patchAnalysier: singleRoiVantor

        onUpdateImg: {
            picture.source = ""
            picture.source = "image://dotGridImg/grid"
        }
    }

    Rectangle {
        width: 520
        height: 520
        color: "transparent"

        Image {
            id: picture
            objectName: "gridPicture"
            anchors.fill: parent
            anchors.margins: 10
            cache: false
            fillMode: Image.PreserveAspectFit
        }
    }
}
