import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// Illuminance, bar height and chart distance of the combined charts.
Column {
    id: rows
    property var setting
    spacing: Global.margin

    Repeater {
        model: [
            { "label": qsTr(" 入射光(Lux)"), "key": "incidentLux", "top": 100000 },
            { "label": qsTr("图像高(上下黑边缘之间,cm)"), "key": "barHeight", "top": 100000 },
            { "label": qsTr("镜头到测试卡距离(cm)"), "key": "lenChartDis", "top": 100 }
        ]
        Row {
            spacing: Global.margin
            Label { width: 300; text: modelData.label; color: "black"; anchors.verticalCenter: parent.verticalCenter }
            TARVO_TextInput {
                objectName: "geometry_" + modelData.key
                width: 50
                height: 20
                validator: IntValidator { bottom: 0; top: modelData.top }
                text: rows.setting ? String(Math.round(rows.setting[modelData.key])) : ""
                onTarvoEditingFinished: {
                    if (rows.setting && text.length > 0)
                        rows.setting[modelData.key] = parseFloat(text)
                }
            }
        }
    }
}
