import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import com.SiemensStarMtfResult 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/siemensstar"

// MTF of every segment of a Siemens star and the per-segment readings.
ResultModel {
    id: win

    property alias resultObj: star.result
    property alias page: star
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "SIEMENS STAR MTF"
    objectName: "siemensStarMtf"
    vantor: siemensVantor

    function valueText(v) {
        return v === -1 ? "-" : Number(v).toFixed(2)
    }

    ListModel {
        id: segments
    }

    ChartView {
        id: chart
        objectName: "siemensChart"
        width: 600
        height: 400
        antialiasing: true
        ylabel: "MTF"
        xlabel: "Frequency : LP/Picture Height"
        legend.alignment: Qt.AlignRight

        ValueAxis {
            id: axisX
            min: 0
            max: 10
            labelsColor: win.textColor
        }
        ValueAxis {
            id: axisY
            min: 0
            max: 1.2
            labelsColor: win.textColor
        }
    }

    SiemensStarSegmentMtf {
        objectName: "segmentTable"
        metricsModel: segments
    }

    Item {
        visible: false

        SiemensStarMtfResultObj {
            id: star
            profile: Profile
            setting: win.setting ? win.setting : null
            patchAnalysier: siemensVantor

            onSendChartData: {
                chart.removeAllSeries()
                if (range.length !== 4)
                    return
                axisX.min = range[0]
                axisX.max = range[1]
                axisY.min = range[2]
                axisY.max = range[3]
                for (var s = 0; s < points.length; ++s) {
                    var name = " Seg " + s + "(" + Number(angleList[s]).toFixed(2) + ")"
                    var series = chart.createSeries(ChartView.SeriesTypeLine, name, axisX, axisY)
                    var curve = points[s]
                    for (var j = 0; j < curve.length; ++j)
                        series.append(curve[j].x, curve[j].y)
                }
            }
            onSendMtfData: {
                segments.clear()
                for (var i = 0; i < 8 && i < angleList.length; ++i) {
                    var six = mtfData[i]
                    segments.append({ "segMean": String(i + 1), "angle": String(angleList[i]),
                                      "mtf50": win.valueText(six[0]), "mtf50P": win.valueText(six[1]),
                                      "mtf20": win.valueText(six[2]), "mtf20P": win.valueText(six[3]),
                                      "mtf10": win.valueText(six[4]), "mtf10P": win.valueText(six[5]) })
                }
            }
            onDealDataFinished: console.log("siemens star result shown")
        }
    }
}
