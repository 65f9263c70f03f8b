import QtQuick 2.12
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/resultPage"

// The colour patches of an eSFR chart on the a*b* diagram, with the mean and
// largest colour differences of every formula.
ResultModel {
    id: win

    title: "ESFR COLOR"
    objectName: "esfrReColorResult"

    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    Connections {
        target: esfrReColor
        function onResultChanged() {
            esfrReColor.updateResult()
        }
        function onShowResult(pResult) {
            ColorPieChartClass.setResult(pResult, 9)
            ColorPieChartClass.needClrDifInfoPub()
        }
    }

    Connections {
        target: ColorPieChartClass
        function onImgReady() {
            picture.reload()
        }
        function onColorErrInfoPub(list) {
            errors.clear()
            var tags = ["ab", "94", "00", "cmc"]
            for (var j = 0; j < 4; ++j) {
                errors.append({ "line": "△E" + tags[j] + "(mean)=" + list[4 * j] })
                errors.append({ "line": "△E" + tags[j] + "(max)=" + list[4 * j + 1] })
                errors.append({ "line": "△C" + tags[j] + "(mean)=" + list[4 * j + 2] })
                errors.append({ "line": "△C" + tags[j] + "(max)=" + list[4 * j + 3] })
            }
        }
    }

    ZoomDragPicture {
        id: picture
        source: "image://ColorPieChartClassImage1/esfr"
    }

    // One row per formula: mean and largest colour and chroma differences,
    // each text as wide as it needs, so long figures never run into the
    // next column.
    Grid {
        objectName: "errorList"
        columns: 4
        columnSpacing: 2 * Global.margin
        rowSpacing: 2
        Repeater {
            model: ListModel { id: errors }
            delegate: Text {
                objectName: "errorText"
                color: win.textColor
                text: line
            }
        }
    }
}
