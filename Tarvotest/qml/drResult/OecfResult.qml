import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import com.Oecf 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"

// OECF of the grey steps with the fitted gamma curve, and their S/N.
ResultModel {
    id: win

    property alias resultObj: oecf.result
    property alias page: oecf
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "OECF"
    objectName: " drResultModel"

    function fill(chart, ax, ay, points, names, ranges) {
        if (ranges.length !== 4) {
            console.log("ranges param error!")
            return
        }
        if (points.length !== names.length) {
            console.log("names param error!")
            return
        }
        ax.min = ranges[0]; ax.max = ranges[1]; ay.min = ranges[2]; ay.max = ranges[3]
        for (var p = 0; p < points.length; ++p) {
            var line = chart.createSeries(ChartView.SeriesTypeLine, names[p], ax, ay)
            var dots = chart.createSeries(ChartView.SeriesTypeScatter, names[p], ax, ay)
            line.useOpenGL = true
            dots.useOpenGL = true
            dots.markerSize = 3
            for (var i = 0; i < points[p].length; ++i) {
                line.append(points[p][i].x, points[p][i].y)
                dots.append(points[p][i].x, points[p][i].y)
                console.log(points[p][i].x + " " + points[p][i].y)
            }
        }
    }

    ChartView {
        id: chart0
        objectName: "oecfChart"
        width: 500
        height: 300
        antialiasing: true
        xlabel: "Log Exposure( -Target Density D)"
        ylabel: "Pixel/255"
        ValueAxis { id: ax0; min: 0; max: 100; labelsColor: win.textColor }
        ValueAxis { id: ay0; min: 0; max: 100; labelsColor: win.textColor }
    }
    ChartView {
        id: chart1
        objectName: "snrChart"
        width: 500
        height: 300
        antialiasing: true
        xlabel: "Log Exposure( -Target Density D)"
        ylabel: "S/N(Pixel level/noise)"
        ValueAxis { id: ax1; min: 0; max: 100; labelsColor: win.textColor }
        ValueAxis { id: ay1; min: 0; max: 100; labelsColor: win.textColor }
    }

    rightArea: Row {
        Label { width: 100; height: 20; text: "gamma:"; style: "body1"; horizontalAlignment: Text.AlignHCenter; color: win.textColor }
        Label { id: gammaValue; objectName: "gammaValue"; width: 100; height: 20; style: "body1"; horizontalAlignment: Text.AlignHCenter; color: win.textColor }
    }

    Item {
        visible: false
        Oecf {
            id: oecf
            onResultChanged: {
                console.log("result changed")
                chart0.removeAllSeries()
                chart1.removeAllSeries()
                dealResult()
            }
            onUpdateData: {
                if (index === 0)
                    win.fill(chart0, ax0, ay0, points, names, ranges)
                else if (index === 1)
                    win.fill(chart1, ax1, ay1, points, names, ranges)
            }
            onUpdateGammaCurve: {
                if (ranges.length !== 4) {
                    console.log("ranges param error!")
                    return
                }
                ax0.min = ranges[0]; ax0.max = ranges[1]; ay0.min = ranges[2]; ay0.max = ranges[3]
                if (points.length === 0)
                    return   // no fitted curve to draw
                var s = chart0.createSeries(ChartView.SeriesTypeScatter, name, ax0, ay0)
                s.markerSize = 5
                for (var i = 0; i < points.length; ++i)
                    s.append(points[i].x, points[i].y)
            }
            onShowResult: {
                // A gamma that was not computed (-1) shows as "-".
                var g = gamma()
                gammaValue.text = g === -1 || !isFinite(g) ? "-" : Number(g).toFixed(2)
            }
        }
    }
}
