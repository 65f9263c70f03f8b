import QtQuick 2.12
import "qrc:/resultModel"
import "qrc:/resultPage"
import "qrc:/commonSetArea"
import "qrc:/esfrsetting"

// The TV-line wedges of an eSFR chart drawn over the chart picture, each
// with its limiting resolution.
ResultModel {
    id: win

    title: "ESFR TV LINE"
    objectName: "esfrTvlineResult"

    readonly property real chartScale: setting && setting.scale ? setting.scale : 1.0

    Connections {
        target: esfrTvline
        function onResultChanged() {
            view.imgsrc = ""
            view.imgsrc = "image://EsfrImg/chart"
            esfrTvline.updateResult()
        }
        function onAddResult(result) {
            wedges.clear()
            var k = view.imgRatio * win.chartScale
            for (var i = 0; i < result.length; ++i) {
                var e = result[i]
                wedges.append({ "leftMargin": e.x * k, "topMargin": e.y * k, "rectWidth": e.width * k,
                                "rectHeight": e.height * k, "rectColor": "red", "lmtVal": e.linePair })
            }
        }
    }

    ListModel {
        id: wedges
        objectName: "wedges"
    }

    SummaryImgRoiShow {
        id: view
        objectName: "chartView"
        initWidth: 500
        initHeight: 400
        model: wedges
        maskComponent: MaskModel {}
    }

    rightArea: LightPanel {
        EsfrTvlineRight {}
    }
}
