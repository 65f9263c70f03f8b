import QtQuick 2.12
import MaterialUI 1.0

// MTF figures per star segment.
Column {
    id: table
    property var metricsModel: ListModel {}
    readonly property var headers: ["Seg Mean", "Ctr deg", "MTF50", "MTF50P", "MTF20", "MTF20P", "MTF10", "MTF10P", "Seg Mean"]
    readonly property var roles: ["segMean", "angle", "mtf50", "mtf50P", "mtf20", "mtf20P", "mtf10", "mtf10P", "segMean"]

    Row {
        Repeater {
            model: table.headers
            Label { width: 65; color: "black"; font.bold: true; text: modelData }
        }
    }
    ListView {
        objectName: "segments"
        width: 580
        height: 160
        clip: true
        model: table.metricsModel
        delegate: Row {
            property var entry: model
            Repeater {
                model: table.roles
                Label { width: 65; color: "black"; text: entry[modelData] !== undefined ? entry[modelData] : "" }
            }
        }
    }
}
