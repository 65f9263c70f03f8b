import QtQuick 2.12
import MaterialUI 1.0

// MTF50 and MTF30 headings in the unit of the setting.
Column {
    id: panel
    property var setting
    readonly property var unitTexts: [" Cy/Pxl", " Cy/mm", " Cy/inch", " LW/PH", " LP/PH"]
    readonly property string unitText: setting && setting.unit >= 0 && setting.unit < 5 ? unitTexts[setting.unit] : unitTexts[0]
    Label { color: "black"; text: qsTr("结果:") }
    Label { color: "black"; text: "" }
    Label { objectName: "mtf50"; color: "black"; text: "MTF50 " + panel.unitText }
    Label { objectName: "mtf30"; color: "black"; text: "MTF30 " + panel.unitText }
}
