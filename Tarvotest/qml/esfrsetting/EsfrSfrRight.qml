import QtQuick 2.12
import MaterialUI 1.0
import com.FreqUnits 1.0

// MTF50 and MTF30 headings in the unit of the setting.
Column {
    id: panel
    property var setting
    readonly property string unitText: " " + FreqUnits.abbreviationOf(setting && setting.unit !== undefined ? setting.unit : 0)
    Label { color: "black"; text: qsTr("结果:") }
    Label { color: "black"; text: "" }
    Label { objectName: "mtf50"; color: "black"; text: "MTF50 " + panel.unitText }
    Label { objectName: "mtf30"; color: "black"; text: "MTF30 " + panel.unitText }
}
