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

    // With seriesLegend the chart's own legend gives way to one drawn from
    // the series themselves: one entry per name (a line and its dots share
    // one), each in the colour of the first series of that name.
    property bool seriesLegend: false

    // The colour of a channel's series by its name: "R", "G" and "B" in
    // their own colours, "Y" (luminance) in the text colour; an empty
    // string for any other name.
    function channelColour(name) {
        var n = String(name).trim()
        if (n === "R") return "red"
        if (n === "G") return "green"
        if (n === "B") return "blue"
        if (n === "Y") return String(__palette.textColor)
        return ""
    }
    property var legendEntries: []

    function refreshLegend() {
        var seen = {}
        var list = []
        for (var i = 0; i < chart.count; ++i) {
            var s = chart.series(i)
            if (!s || s.name === "" || seen[s.name])
                continue
            seen[s.name] = true
            list.push({ "name": s.name, "colour": String(s.color) })
        }
        legendEntries = list
    }

    onSeriesAdded: if (seriesLegend) Qt.callLater(refreshLegend)
    onSeriesRemoved: if (seriesLegend) Qt.callLater(refreshLegend)

    // Room for the axis titles outside the tick labels, and for the legend
    // right of the plot.
    // (Set only where there is a title or a legend: a chart without them
    // keeps its own margins.)
    function __fitMargins() {
        if (ylabel !== "")
            margins.left = yTitle.implicitHeight + 6
        if (xlabel !== "")
            margins.bottom = xTitle.implicitHeight + 4
        if (seriesLegend && legendEntries.length > 0)
            margins.right = legendBox.width + 12
    }
    onXlabelChanged: __fitMargins()
    onYlabelChanged: __fitMargins()
    onLegendEntriesChanged: Qt.callLater(__fitMargins)
    Component.onCompleted: __fitMargins()

    legend.visible: !seriesLegend
    legend.labelColor: __palette.textColor
    titleColor: __palette.textColor
    backgroundColor: __palette.backgroundColor

    Rectangle {
        id: legendBox
        objectName: "seriesLegend"
        parent: chart
        visible: chart.seriesLegend && chart.legendEntries.length > 0
        x: chart.plotArea.x + chart.plotArea.width + 8
        y: chart.plotArea.y
        z: 5
        width: legendColumn.width + 8
        height: legendColumn.height + 6
        radius: 2
        color: Qt.rgba(chart.backgroundColor.r, chart.backgroundColor.g, chart.backgroundColor.b, 0.8)
        border.color: chart.__palette.textColor
        border.width: 1

        Column {
            id: legendColumn
            x: 4
            y: 3
            Repeater {
                model: chart.legendEntries
                Row {
                    objectName: "legendEntry" + index
                    property string name: modelData.name
                    property color colour: modelData.colour
                    spacing: 4
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 14
                        height: 4
                        color: modelData.colour
                    }
                    Label {
                        text: modelData.name
                        color: chart.__palette.textColor
                        style: "caption"
                    }
                }
            }
        }
    }

    Item {
        objectName: "xTitleStrip"
        parent: chart
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.max(0, chart.height - (chart.plotArea.y + chart.plotArea.height))

        // At the bottom edge, in the margin kept for it below the tick
        // labels.
        Label {
            id: xTitle
            objectName: "xTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 2
        }
    }

    Item {
        objectName: "yTitleStrip"
        parent: chart
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: Math.max(0, chart.plotArea.x)

        // Turned upright at the left edge, in the margin kept for it left
        // of the tick labels.
        Label {
            id: yTitle
            objectName: "yTitle"
            anchors.verticalCenter: parent.verticalCenter
            x: 2 + (height - width) / 2
            rotation: -90
        }
    }
}
