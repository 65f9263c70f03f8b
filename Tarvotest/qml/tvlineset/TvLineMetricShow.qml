import QtQuick 2.12
import MaterialUI.global 1.0

// The eight MTF readings of a TV-line result in four columns; "-" where the
// list holds no value.
Grid {
    id: panel

    property var metric: []
    readonly property var labels: ["mtf10: ", "mtf10P: ", "mtf20: ", "mtf20P: ",
                                   "mtf30: ", "mtf30P: ", "mtf50: ", "mtf50P: "]
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    columns: 4
    columnSpacing: 16
    rowSpacing: 4

    Repeater {
        model: panel.labels.length
        Text {
            objectName: "metric" + index
            color: panel.textColor
            text: panel.labels[index] + (panel.metric && index < panel.metric.length ? panel.metric[index] : "-")
        }
    }
}
