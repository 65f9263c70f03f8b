import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import DotPatternLcaResult 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"

// Lateral chromatic aberration of every dot against its image radius.
ResultModel {
    id: win

    property alias resultObj: lca.result
    property alias page: lca
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "DOT PATTERN LCA"
    objectName: "dotPatternLca"
    vantor: singleRoiVantor

    DotPatternLcaResult {
        id: lca
        profile: Profile
        setting: win.setting ? win.setting : null
        patchAnalysier: singleRoiVantor

        onSendLcaCurve: {
            if (ranges.length !== 4)
                return
            axisX.min = ranges[0]
            axisX.max = ranges[1]
            axisY.min = ranges[2]
            axisY.max = ranges[3]
            chart.title = qsTr(" Lateral Chromatic Abberation")
            var colours = ["red", "green", "blue"]
            for (var k = 0; k < curve.length; ++k) {
                var series = chart.createSeries(ChartView.SeriesTypeScatter, names[k], axisX, axisY)
                series.markerSize = 5
                series.useOpenGL = true
                series.color = colours[k % 3]
                var pts = curve[k]
                for (var i = 0; i < pts.length; ++i)
                    series.append(pts[i].x, pts[i].y)
            }
        }
    }

    ChartView {
        id: chart
        objectName: "lcaChart"
        width: 600
        height: 400
        antialiasing: true
        ylabel: " LCA in Pixels"
        xlabel: "Image Radius in Pixels"

        ValueAxis {
            id: axisX
            min: 0
            max: 10
            labelsColor: win.textColor
        }
        ValueAxis {
            id: axisY
            min: -1
            max: 1
            labelsColor: win.textColor
        }
    }
}
