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
            for (var j = 0; j < 4; ++j)
                errors.append({ "a": "△E" + tags[j] + "(mean)=" + list[4 * j],
                                "b": "△E" + tags[j] + "(max)=" + list[4 * j + 1],
                                "c": "△C" + tags[j] + "(mean)=" + list[4 * j + 2],
                                "d": "△C" + tags[j] + "(max)=" + list[4 * j + 3] })
        }
    }

    ZoomDragPicture {
        id: picture
        source: "image://ColorPieChartClassImage1/esfr"
    }

    ListView {
        objectName: "errorList"
        width: 490
        height: 80
        model: ListModel { id: errors }
        delegate: Row {
            Repeater {
                model: [a, b, c, d]
                Text {
                    width: (490 - 10) / 4
                    color: win.textColor
                    text: modelData
                }
            }
        }
    }
}
