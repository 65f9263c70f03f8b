import QtQuick 2.12
import QtCharts 2.3
import com.EsfResult 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/resultPage/resultPage.js" as ResultPage

// Edge profiles of one slanted-edge result with its rise and chromatic-
// aberration readings and the fitted edge.
ResultModel {
    id: win

    property alias resultObj: esf.result
    property alias page: esf
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "ESF Curve"
    objectName: "esfImg"
    vantor: singleRoiVantor

    EsfResult {
        id: esf
        setting: win.setting ? win.setting : null
        profile: Profile

        onUpdateData: ResultPage.createSeries(chart, axisX, axisY, points, names, range)
        onSendRoiInfo: {
            info.roiWidth = roiWidth
            info.roiHeight = roiHeight
        }
        onSendImgInfo: {
            info.imgWidth = imgWidth
            info.imgHeight = imgHeight
        }
        onSendDegress: info.angle = degress
        onUpdateFitEdge: fitEdge.updateImg()
        onResultChanged: {
            esfTable.refresh()
            esf.update()
        }
    }

    ChartView {
        id: chart
        objectName: "esfChart"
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

    rightArea: [
        EsfTableShow {
            id: esfTable
            objectName: "esfTable"
            page: esf
        },
        Item {
            width: esfTable.width
            height: fitEdge.height
            FitEdge {
                id: fitEdge
                objectName: "fitEdge"
                anchors.horizontalCenter: parent.horizontalCenter
            }
        },
        RoiInfo {
            id: info
            objectName: "roiInfo"
        }
    ]
}
