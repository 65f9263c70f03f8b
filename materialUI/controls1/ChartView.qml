import QtQuick 2.7
import QtCharts 2.0 as Charts
import MaterialUI.global 1.0

// A chart view in the module's colours, with titles for both axes.
Charts.ChartView {
    id: chart

    property alias xlabel: xTitle.text
    property alias ylabel: yTitle.text
    property alias head: chart.title

    readonly property var __palette: Global.backgroundLight ? Theme.light : Theme.dark

    legend.labelColor: __palette.textColor
    titleColor: __palette.textColor
    backgroundColor: __palette.backgroundColor

    Item {
        objectName: "xTitleStrip"
        parent: chart
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(0, chart.height - (chart.plotArea.y + chart.plotArea.height))

        Label {
            id: xTitle
            objectName: "xTitle"
            anchors.centerIn: parent
        }
    }

    Item {
        objectName: "yTitleStrip"
        parent: chart
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.max(0, chart.plotArea.x)

        Label {
            id: yTitle
            objectName: "yTitle"
            anchors.centerIn: parent
            rotation: -90
        }
    }
}
