import QtQuick 2.12
import "qrc:/resultModel"
import "qrc:/resultPage"
import "qrc:/commonSetArea"
import "qrc:/esfrsetting"

// The slanted edges of an eSFR chart drawn over the chart picture, each with
// its MTF50 and MTF30 in the unit of the setting.
ResultModel {
    id: win

    title: "ESFR SFR"
    objectName: "esfrSfrResult"

    readonly property real chartScale: setting && setting.scale ? setting.scale : 1.0

    Connections {
        target: esfrSfr
        function onResultChanged() {
            view.imgsrc = ""
            view.imgsrc = "image://EsfrImg/chart"
            esfrSfr.updateResult()
        }
        function onShowResult(result) {
            edges.clear()
            var k = view.imgRatio * win.chartScale
            for (var i = 0; i < result.length; ++i) {
                var e = result[i]
                edges.append({ "leftMargin": e.x * k, "topMargin": e.y * k, "rectWidth": e.width * k,
                               "rectHeight": e.height * k, "rectColor": "red",
                               "lmtVal": Number(e.mtf50).toFixed(2) + "\n" + Number(e.mtf30).toFixed(2) })
            }
        }
    }

    ListModel {
        id: edges
        objectName: "edges"
    }

    SummaryImgRoiShow {
        id: view
        objectName: "chartView"
        model: edges
        maskComponent: MaskModel {}
    }

    rightArea: LightPanel {
        EsfrSfrRight {
            setting: win.setting
        }
    }
}
