import QtQuick 2.12
import QtCharts 2.3
import MaterialUI 1.0
import MaterialUI.global 1.0

// Up to three chart views in a column; the first is always shown.
Column {
    id: chartsModel

    property int nchart: 1
    property alias charts: chartsModel.children
    property var axis: [[xAxis0, yAxis0], [xAxis1, yAxis1], [xAxis2, yAxis2]]
    property var label: [["", ""], ["", ""], ["", ""]]
    property var title: ["", "", ""]
    property var chartSize: [Qt.size(500, 300), Qt.size(nchart > 1 ? 500 : 0, nchart > 1 ? 300 : 0),
                             Qt.size(nchart > 2 ? 500 : 0, nchart > 2 ? 300 : 0)]
    readonly property color axisColour: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    ChartView {
        objectName: "chart0"
        width: chartsModel.chartSize[0].width
        height: chartsModel.chartSize[0].height
        head: chartsModel.title[0]
        xlabel: chartsModel.label[0][0]
        ylabel: chartsModel.label[0][1]
        ValueAxis { id: xAxis0; min: 0; max: 10; labelsColor: chartsModel.axisColour }
        ValueAxis { id: yAxis0; min: 0; max: 10; labelsColor: chartsModel.axisColour }
    }
    ChartView {
        objectName: "chart1"
        visible: chartsModel.nchart > 1
        width: chartsModel.chartSize[1].width
        height: chartsModel.chartSize[1].height
        head: chartsModel.title[1]
        xlabel: chartsModel.label[1][0]
        ylabel: chartsModel.label[1][1]
        ValueAxis { id: xAxis1; min: 0; max: 10; labelsColor: chartsModel.axisColour }
        ValueAxis { id: yAxis1; min: 0; max: 10; labelsColor: chartsModel.axisColour }
    }
    ChartView {
        objectName: "chart2"
        visible: chartsModel.nchart > 2
        width: chartsModel.chartSize[2].width
        height: chartsModel.chartSize[2].height
        head: chartsModel.title[2]
        xlabel: chartsModel.label[2][0]
        ylabel: chartsModel.label[2][1]
        ValueAxis { id: xAxis2; min: 0; max: 10; labelsColor: chartsModel.axisColour }
        ValueAxis { id: yAxis2; min: 0; max: 10; labelsColor: chartsModel.axisColour }
    }
}
