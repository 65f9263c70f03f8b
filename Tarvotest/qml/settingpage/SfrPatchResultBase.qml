import QtQuick 2.12
import MaterialUI 1.0

// MTF30, MTF50 and the Nyquist MTF of one SFR patch.
Column {
    id: panel
    property var metrics: [0, 0, 0]
    Repeater {
        model: ["mtf30", "mtf50", "nqmtf"]
        Label { color: "black"; text: modelData + ":" + (index < panel.metrics.length ? panel.metrics[index] : 0) }
    }
}
