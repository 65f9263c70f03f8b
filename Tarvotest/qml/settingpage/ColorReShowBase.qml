import QtQuick 2.12
import MaterialUI 1.0

// Mean and largest colour differences per metric.
Column {
    id: panel
    property string colorStd: "sRGB"
    property var model: ListModel {}
    Label { color: "black"; font.bold: true; text: qsTr("[输入 - 参考] 差异") + panel.colorStd }
    Grid {
        columns: 2
        spacing: 8
        Repeater {
            model: panel.model
            Label { color: "black"; text: metric + " = " + mean + " mean = " + max + " max; " }
        }
    }
}
