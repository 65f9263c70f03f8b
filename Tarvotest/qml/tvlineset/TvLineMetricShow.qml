import QtQuick 2.12
import MaterialUI 1.0

// The MTF levels of a TV-line result; "-" where the list has no value.
Grid {
    id: grid
    property var metric: []
    readonly property var names: ["mtf10: ", "mtf10P: ", "mtf20: ", "mtf20P: ", "mtf30: ", "mtf30P: ", "mtf50: ", "mtf50P: "]
    columns: 4
    spacing: 8
    Repeater {
        model: grid.names
        Label {
            objectName: "metric" + index
            color: "black"
            text: modelData + (index < grid.metric.length ? grid.metric[index] : "-")
        }
    }
}
