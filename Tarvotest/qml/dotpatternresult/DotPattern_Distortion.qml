import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import DotPatternDistortionResult 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/dotpatternsetting"

// Optical distortion of a dot pattern: the fitted cubic, the measured dots
// and the four coefficients.
ResultModel {
    id: win

    property alias resultObj: distortion.result
    property alias page: distortion
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "DOT PATTERN DISTORTION"
    objectName: "dotPatternDistortion"
    vantor: singleRoiVantor

    function setAxes(ranges) {
        if (ranges.length !== 4)
            return false
        axisX.min = ranges[0]
        axisX.max = ranges[1]
        axisY.min = ranges[2]
        axisY.max = ranges[3]
        return true
    }

    DotPatternDistortionResult {
        id: distortion
        profile: Profile
        setting: win.setting ? win.setting : null
        patchAnalysier: singleRoiVantor

        onSendDistortionParam: {
            coefficients.a = Number(distortion[0]).toFixed(2)
            coefficients.b = Number(distortion[1]).toFixed(2)
            coefficients.c = Number(distortion[2]).toFixed(2)
            coefficients.d = Number(distortion[3]).toFixed(2)
        }
        onSendFitCurve: {
            chart.removeAllSeries()
            if (!win.setAxes(ranges))
                return
            chart.title = qsTr(" Optical  Distortion")
            var series = chart.createSeries(ChartView.SeriesTypeLine, names[0], axisX, axisY)
            series.useOpenGL = true
            series.color = "red"
            for (var i = 0; i < curve.length; ++i)
                series.append(curve[i].x, curve[i].y)
        }
        onSendDistortionPts: {
            var series = chart.createSeries(ChartView.SeriesTypeScatter, names[0], axisX, axisY)
            series.markerSize = 5
            series.useOpenGL = true
            series.color = "green"
            for (var i = 0; i < disPt.length; ++i)
                series.append(disPt[i].x, disPt[i].y)
        }
    }

    ChartView {
        id: chart
        objectName: "distortionChart"
        width: 600
        height: 400
        antialiasing: true
        ylabel: " Precent Distortion(Optical)"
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

    DotPatternDistortionResultShow {
        id: coefficients
        objectName: "coefficientPanel"
    }
}
