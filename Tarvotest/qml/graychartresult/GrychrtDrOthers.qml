import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import MaterialUI.global 1.0

// Density response, local contrast and pixel SNR of a grey-chart result,
// with the result text.
AppWindow {
    id: win

    property alias chit: content
    property bool hasSaved: false
    property var parentDlg
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "GREY CHART"
    objectName: "grychrtDrOthers"
    color: Global.backgroundLight ? Theme.light.backgroundColor : Theme.dark.backgroundColor

    Row {
        id: content
        objectName: "greyContent"
        Column {
            ChartView {
                id: chart0
                objectName: "greyDensityChart"
                width: 500; height: 300
                antialiasing: true
                seriesLegend: true
                title: "Density response"
                xlabel: "Log Exposure(- Target Density D)"
                ylabel: "Log(Pixel level / 255)"
                ValueAxis { id: ax0; min: 0; max: 10; labelsColor: win.textColor }
                ValueAxis { id: ay0; min: 0; max: 10; labelsColor: win.textColor }
            }
            ChartView {
                id: chart1
                objectName: "greySlopeChart"
                width: 500; height: 300
                antialiasing: true
                seriesLegend: true
                title: "Local Contrast(γ)"
                xlabel: "Log Exposure(- Target Density D)"
                ylabel: "Density Slope"
                ValueAxis { id: ax1; min: 0; max: 10; labelsColor: win.textColor }
                ValueAxis { id: ay1; min: 0; max: 10; labelsColor: win.textColor }
            }
            ChartView {
                id: chart2
                objectName: "greySnrChart"
                width: 500; height: 300
                antialiasing: true
                seriesLegend: true
                title: "Pixel SNR"
                xlabel: "Log Exposure(-Target Density D)"
                ylabel: "SNR(dB)(20 * log10(S / N))"
                ValueAxis { id: ax2; min: 0; max: 10; labelsColor: win.textColor }
                ValueAxis { id: ay2; min: 0; max: 10; labelsColor: win.textColor }
            }
        }
        Item {
            width: Math.max(250, info.implicitWidth + 20)
            height: 900
            Label {
                id: info
                objectName: "greyInfo"
                anchors.centerIn: parent
                color: win.textColor
            }
        }
    }

    Connections {
        target: GrychrtRes
        function onUpdateData(index, points, names, range) {
            if (index < 0 || index > 2)
                return
            var charts = [chart0, chart1, chart2]
            var axes = [[ax0, ay0], [ax1, ay1], [ax2, ay2]]
            var chart = charts[index]
            chart.removeAllSeries()
            if (range.length !== 4) {
                console.log("param error!!")
                return
            }
            var ax = axes[index][0], ay = axes[index][1]
            ax.min = range[0]; ax.max = range[1]; ay.min = range[2]; ay.max = range[3]
            if (names.length !== points.length) {
                console.log("names param error")
                return
            }
            var palette = ["white", "red", "green", "blue"]
            for (var p = 0; p < points.length; ++p) {
                var colour = chart.channelColour(names[p]) || palette[Math.min(p, 3)]
                var line = chart.createSeries(ChartView.SeriesTypeLine, names[p], ax, ay)
                var dots = chart.createSeries(ChartView.SeriesTypeScatter, names[p], ax, ay)
                line.color = colour
                dots.color = colour
                dots.markerSize = 6
                for (var i = 0; i < points[p].length; ++i) {
                    line.append(points[p][i].x, points[p][i].y)
                    dots.append(points[p][i].x, points[p][i].y)
                }
            }
        }
        function onUpdateTextInfo(txtinfo) { info.text = txtinfo }
    }
}
