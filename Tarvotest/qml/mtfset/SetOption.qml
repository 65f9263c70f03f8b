import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/settingpage"

// The gamma used for the first calculation.
SetAreaBase {
    id: area
    title: qsTr("设置")

    Row {
        spacing: Global.margin
        Label { text: qsTr("gamma(用于初始计算)"); color: "black"; anchors.verticalCenter: parent.verticalCenter }
        TARVO_TextInput {
            objectName: "gamma"
            width: 100
            height: 20
            validator: DoubleValidator { bottom: 0.00; top: 100.00; decimals: 2; notation: DoubleValidator.StandardNotation }
            text: area.setting ? String(area.setting.gamma) : ""
            onTarvoEditingFinished: {
                if (area.setting)
                    area.setting.gamma = Number(text) || 0
            }
        }
    }
}
