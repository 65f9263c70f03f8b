import QtQuick 2.12
import QtCharts 2.3
import com.LsfResult 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/resultPage/resultPage.js" as ResultPage

// Line spread functions of one slanted-edge result.
ResultModel {
    id: win

    property alias resultObj: lsf.result
    property alias page: lsf
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "LSF CURVE"
    objectName: "lsfImg"
    vantor: singleRoiVantor

    LsfResult {
        id: lsf
        setting: win.setting ? win.setting : null
        profile: Profile

        onUpdateData: ResultPage.createSeries(chart, axisX, axisY, points, names, range)
        onResultChanged: lsf.update()
    }

    ChartView {
        id: chart
        objectName: "lsfChart"
        width: 500
        height: 500
        antialiasing: true

        ValueAxis {
            id: axisX
            min: 0
            max: 10
            labelsColor: win.textColor
        }
        ValueAxis {
            id: axisY
            min: 0
            max: 10
            labelsColor: win.textColor
        }
    }
}
