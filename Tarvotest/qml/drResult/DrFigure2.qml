import QtQuick 2.12
import QtQuick.Controls 1.4 as C1
import QtCharts 2.3
import MaterialUI 1.0
import DrFigure2 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/settingpage"

// Density response, scene-referenced noise and pixel SNR of a grey-step
// result, the dynamic range at four quality levels and the sensitivities.
ResultModel {
    id: win

    property alias resultObj: figure.result
    property alias page: figure
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor
    readonly property var colours: [["white", "red", "green", "blue"], ["white"], ["white", "red", "green", "blue"]]

    title: "DYNAMIC RANGE"
    objectName: "drFigure2"

    ListModel { id: qualities }

    ChartView {
        id: chart0
        objectName: "densityChart"
        width: 500; height: 300
        antialiasing: true
        title: "Density response"
        xlabel: "Log Exposure(- Target Density D)"
        ylabel: "Log(Pixel pixel / 255)"
        legend.alignment: Qt.AlignRight
        ValueAxis { id: ax0; min: 0; max: 10; labelsColor: win.textColor }
        ValueAxis { id: ay0; min: 0; max: 10; labelsColor: win.textColor }
    }
    ChartView {
        id: chart1
        objectName: "noiseChart"
        width: 500; height: 300
        antialiasing: true
        title: "Scene-referenced noise"
        xlabel: "Log Exposure(- Target Density D)"
        ylabel: "SNR(1 / f-stops(1 / EV) noise)"
        legend.alignment: Qt.AlignRight
        ValueAxis { id: ax1; min: 0; max: 10; labelsColor: win.textColor }
        ValueAxis { id: ay1; min: 0; max: 10; labelsColor: win.textColor }
    }
    ChartView {
        id: chart2
        objectName: "pixelSnrChart"
        width: 500; height: 300
        antialiasing: true
        title: "Pixel SNR"
        xlabel: "Log Exposure(- Target Density D)"
        ylabel: "SNR(dB)(20 * log10(S / N))"
        legend.alignment: Qt.AlignRight
        ValueAxis { id: ax2; min: 0; max: 10; labelsColor: win.textColor }
        ValueAxis { id: ay2; min: 0; max: 10; labelsColor: win.textColor }
    }

    rightArea: Column {
        spacing: Global.margin
        C1.ComboBox {
            id: unitBox
            objectName: "unitBox"
            width: 250
            height: 20
            model: ["fstops (EV)", "SNR(db)"]
            currentIndex: 1
            onCurrentIndexChanged: {
                // Ignored until the table and a record are there.
                if (!qualityTable || !figure.result)
                    return
                console.log("test:", currentIndex)
                figure.showQuality(currentIndex)
            }
        }
        Column {
            id: qualityTable
            objectName: "qualityTable"
            Row {
                Text { width: 150; text: "DR Quality"; font.bold: true; color: win.textColor }
                // The column always names the unit of its figures.
                Text { id: valueTitle; objectName: "valueTitle"; width: 100; text: unitBox.currentText; font.bold: true; color: win.textColor }
            }
            Repeater {
                model: qualities
                Row {
                    Text { width: 150; text: metric; color: win.textColor }
                    Text { objectName: "quality_" + index; width: 100; text: value; color: win.textColor }
                }
            }
        }
        SensityResultBase {
            id: sensity
            objectName: "sensity"
            visible: false
            setting: win.setting
        }
    }

    Item {
        visible: false
        DrFigure2 {
            id: figure
            profile: Profile
            patchAnalysier: ColorPatches
            setting: win.setting ? win.setting : null
            onResultChanged: {
                createChart()
                // The figures in the unit the chooser shows.
                showQuality(unitBox.currentIndex)
            }
            onUpdateData: {
                var charts = [chart0, chart1, chart2]
                var axes = [[ax0, ay0], [ax1, ay1], [ax2, ay2]]
                if (index < 0 || index > 2)
                    return
                console.log("chart:", index)
                var chart = charts[index]
                chart.removeAllSeries()
                if (range.length !== 4) {
                    console.log("param error!!")
                    return
                }
                var ax = axes[index][0], ay = axes[index][1]
                ax.min = range[0]; ax.max = range[1]; ay.min = range[2]; ay.max = range[3]
                if (names.length !== points.length) {
                    console.log(" names param error")
                    return
                }
                var palette = win.colours[index]
                for (var p = 0; p < points.length; ++p) {
                    var s = chart.createSeries(ChartView.SeriesTypeLine, names[p], ax, ay)
                    if (!s) {
                        console.log("create series  failed!!")
                        continue
                    }
                    s.useOpenGL = true
                    s.color = palette[Math.min(p, palette.length - 1)]
                    for (var i = 0; i < points[p].length; ++i)
                        s.append(points[p][i].x, points[p][i].y)
                }
            }
            onUpdateQuality: {
                qualities.clear()
                var metrics = ["1 L(Low)", "2 M(Medium)", "4 M-H(Medium-High)", "10 H(High)"]
                for (var i = 0; i < 4; ++i)
                    qualities.append({ "metric": metrics[i], "value": String(quality[i]) })
            }
            onShowSensity: {
                console.log("iso sensity show")
                sensity.visible = true
                sensity.ssat = ssat
                sensity.ssos = ssos
            }
        }
    }
}
