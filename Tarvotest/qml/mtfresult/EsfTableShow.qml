import QtQuick 2.12
import MaterialUI.global 1.0

// Rise and chromatic-aberration readings of one edge; every length in
// pixels across the edge.
Column {
    id: table

    property var page           // the EsfResult whose readings are shown
    property var values: []
    readonly property var labels: [qsTr("10%~90% rise"), qsTr("CA(area)"), qsTr("CA(area) precent"),
        qsTr("CA(crossing)"), qsTr("CA(crossing) precent"), qsTr("R-G"), qsTr("B-G"), qsTr("R-G precent"),
        qsTr("B-G precent"), qsTr("R-G x-shift"), qsTr("B-G x-shift")]
    // Rows whose figure is a length (the others are percentages of the
    // distance from the image centre).
    readonly property var lengthRows: [0, 1, 3, 5, 6, 9, 10]
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    function refresh() {
        if (!page)
            return
        values = [page.rise, page.lcaArea, page.lcaAreaPrecent, page.lcaCr, page.lcaCrPre, page.rgCrShift,
                  page.bgCrShift, page.rgCrShiftPre, page.bgCrShiftPre, page.rgXShift, page.bgXShift]
    }

    spacing: 2

    Row {
        Text { width: 140; font.bold: true; color: table.textColor; text: qsTr("metric") }
        Text { width: 100; font.bold: true; color: table.textColor; text: qsTr("values") }
    }

    Repeater {
        model: table.labels.length
        Row {
            Text { width: 140; color: table.textColor; text: table.labels[index] }
            Text {
                objectName: "value_" + index
                width: 100
                color: table.textColor
                text: table.values.length > index && isFinite(table.values[index])
                      ? Number(table.values[index]).toFixed(2) + (table.lengthRows.indexOf(index) >= 0 ? " px" : "")
                      : "-"
            }
        }
    }
}
