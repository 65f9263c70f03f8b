import QtQuick 2.12
import QtCharts 2.3
import com.MtfCurve 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/resultModel"
import "qrc:/resultPage/resultPage.js" as ResultPage

// MTF curves of one slanted-edge result with its figures and where the
// edge lies.
ResultModel {
    id: win

    property alias resultObj: mtf.result
    property alias page: mtf
    // The ROI in picture pixels, drawn over the thumbnail at its scale.
    property rect roiRect: Qt.rect(0, 0, 0, 0)
    readonly property real thumbRatio: info.imgWidth > 0 ? thumb.paintedWidth / info.imgWidth : 0
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    title: "MTF CURVE"
    objectName: "mtfImg"
    vantor: singleRoiVantor

    MtfCurve {
        id: mtf
        setting: win.setting ? win.setting : null
        profile: Profile

        onUpdateData: ResultPage.createSeries(chart, axisX, axisY, points, names, range)
        onSendRoi: {
            win.roiRect = Qt.rect(pRoi.x, pRoi.y, pRoi.width, pRoi.height)
            info.roiWidth = pRoi.width
            info.roiHeight = pRoi.height
        }
        onSendImgSize: {
            info.imgWidth = width
            info.imgHeight = height
        }
        onSendDegress: info.angle = degress
        onResultChanged: {
            mtfTable.refresh()
            mtf.update()
        }
        onUnitChanged: {
            mtfTable.refresh()
            mtf.update()
        }
    }

    ChartView {
        id: chart
        objectName: "mtfChart"
        width: 500
        height: 500
        antialiasing: true
        xlabel: "X-coordinate : Freq"
        ylabel: "Y-coordinate : MTF"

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
        Item {
            width: 240
            height: 180

            Image {
                id: thumb
                objectName: "thumbnail"
                anchors.fill: parent
                fillMode: Image.PreserveAspectFit
                cache: false
                source: "image://imgProvider1"
            }
            Rectangle {
                id: roiMark
                objectName: "roiMark"
                x: (thumb.width - thumb.paintedWidth) / 2 + win.roiRect.x * win.thumbRatio
                y: (thumb.height - thumb.paintedHeight) / 2 + win.roiRect.y * win.thumbRatio
                width: win.roiRect.width * win.thumbRatio
                height: win.roiRect.height * win.thumbRatio
                color: "transparent"
                border.color: "red"
                border.width: 1
            }
        },
        SFRMtfTable {
            id: mtfTable
            objectName: "mtfTable"
            page: mtf
            setting: win.setting
        },
        RoiInfo {
            id: info
            objectName: "roiInfo"
        }
    ]
}
