import QtQuick 2.12
import QtCharts 2.3
import "qrc:/resultModel"
import "qrc:/resultPage"
import "qrc:/commonSetArea"
import "qrc:/esfrsetting"
import "qrc:/resultPage/resultPage.js" as ResultPage

// OECF with its fitted gamma curve and the pixel SNR of the eSFR grey steps.
ResultModel {
    id: win

    title: "ESFR GRAY STEP"
    objectName: "esfrGrayStepResult"

    Connections {
        target: esfrGrayStep
        function onResultChanged() {
            esfrGrayStep.updateResult()
        }
        function onUpdateData(index, points, names, ranges) {
            if (index !== 0 && index !== 1)
                return
            var view = charts.charts[index]
            var axes = charts.axis[index]
            if (ranges.length !== 4 || names.length !== points.length)
                return
            axes[0].min = ranges[0]
            axes[0].max = ranges[1]
            axes[1].min = ranges[2]
            axes[1].max = ranges[3]
            var colours = ["red", "green", "blue", "white"]
            for (var i = 0; i < points.length; ++i) {
                var series = view.createSeries(ChartView.SeriesTypeLine, names[i], axes[0], axes[1])
                series.color = view.channelColour(names[i]) || colours[i % 4]
                for (var k = 0; k < points[i].length; ++k)
                    series.append(points[i][k].x, points[i][k].y)
            }
        }
        function onUpdateGammaCurve(points, name, ranges) {
            var view = charts.charts[0]
            var axes = charts.axis[0]
            if (ranges.length === 4) {
                axes[0].min = ranges[0]
                axes[0].max = ranges[1]
                axes[1].min = ranges[2]
                axes[1].max = ranges[3]
            }
            var series = view.createSeries(ChartView.SeriesTypeLine, name, axes[0], axes[1])
            for (var k = 0; k < points.length; ++k)
                series.append(points[k].x, points[k].y)
        }
        function onUpdateGammaVal(gamma) {
            gammaShow.gamma = gamma
        }
    }

    ChartsModel {
        id: charts
        objectName: "charts"
        nchart: 2
        title: ["Oecf  Curve", "Pixel SNR", ""]
        label: [["Log Exposure( -Target Density D)", "Log(Pixel/255) "],
                ["Log Exposure(- Target Density D)", "SNR(dB)(20 * log10(S / N))"], ["", ""]]
    }

    rightArea: LightPanel {
        EsfrGrayStepRight {
            id: gammaShow
            objectName: "gammaShow"
        }
    }
}
