import QtQuick 2.12
import MaterialUI.global 1.0

// Per-segment readings of a Siemens star: a header row over one row per
// segment of the list model.
Column {
    id: table

    property var metricsModel
    readonly property var titles: ["Seg Mean", "Ctr deg", "MTF50", "MTF50P", "MTF20", "MTF20P", "MTF10", "MTF10P",
                                   "Seg Mean"]
    readonly property color textColor: Global.backgroundLight ? Theme.light.textColor : Theme.dark.textColor

    Row {
        Repeater {
            model: table.titles
            Text {
                width: 65
                // A title wider than its column takes a second line
                // rather than running into the next one.
                rightPadding: 4
                wrapMode: Text.WordWrap
                color: table.textColor
                font.bold: true
                text: modelData
            }
        }
    }

    ListView {
        objectName: "segmentList"
        width: 580
        height: 160
        clip: true
        model: table.metricsModel
        delegate: Row {
            objectName: "segmentRow_" + index
            Repeater {
                model: [segMean, angle, mtf50, mtf50P, mtf20, mtf20P, mtf10, mtf10P, segMean]
                Text {
                    width: 65
                    color: table.textColor
                    text: modelData
                }
            }
        }
    }
}
