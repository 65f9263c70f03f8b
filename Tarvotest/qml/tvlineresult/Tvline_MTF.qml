import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import com.TvlineResult 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/tvlineset"

// Modulation curve, MTF readings and limiting resolution of a TV-line result.
ResultModel {
    id: win

    property alias resultObj: tvline.result
    property alias page: tvline
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "TV LINE MTF"
    objectName: "tvlineMtf"
    vantor: singleRoiVantor

    TvlineResultObj {
        id: tvline
        profile: Profile
        setting: win.setting ? win.setting : null
        patchAnalysier: singleRoiVantor

        onSendMCurve: {
            chart.xlabel = qsTr("Frequency(Cycle/Pixel)")
            chart.ylabel = "Mtf"
            chart.removeAllSeries()
            if (ranges.length === 4) {
                axisX.min = ranges[0]
                axisX.max = ranges[1]
                axisY.min = ranges[2]
                axisY.max = ranges[3]
            }
            var series = chart.createSeries(ChartView.SeriesTypeLine, names[0], axisX, axisY)
            if (!series) {
                console.log("create series failed!!")
                return
            }
            series.color = "red"
            for (var i = 0; i < points.length; ++i)
                series.append(points[i].x, points[i].y)
        }
        onSignalMtfMetric: metricPanel.metric = szMetric
        onSignalLimitResolution: resolution.text = res + " LW/PH"
    }

    Item {
        width: chart.width
        height: chart.height

        ChartView {
            id: chart
            objectName: "tvlineChart"
            anchors.fill: parent
            width: 600
            height: 400
            antialiasing: true
            legend.visible: false

            ValueAxis {
                id: axisX
                min: 0
                max: 1
                labelsColor: win.textColor
            }
            ValueAxis {
                id: axisY
                min: 0
                max: 1
                labelsColor: win.textColor
            }
        }

        Row {
            x: (chart.width - 150) / 2
            y: chart.height - 90
            spacing: 6
            Text {
                text: qsTr("resolution:")
                color: win.textColor
                font.bold: true
            }
            Text {
                id: resolution
                objectName: "resolution"
                font.bold: true
                color: "green"
            }
        }
    }

    TvLineMetricShow {
        id: metricPanel
        objectName: "metricPanel"
    }
}
