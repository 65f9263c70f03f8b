import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/settingpage"

// Densities, the step type of a custom chart, and the exposure values of a
// dynamic-range measurement.
SetAreaBase {
    id: area
    title: qsTr("设置")

    // The step type of a custom chart's ROI; built-in densities follow it,
    // loaded as the density source loads them.
    function chooseStep(index) {
        if (!setting || Profile.type !== 8)
            return
        setting.stepType = index
        if (setting.densityType === 0)
            density.choose(0)
    }

    onSettingChanged: chooseStep(stepList.currentIndex)

    DensitySetting {
        id: density
        setting: area.setting
    }

    Row {
        spacing: Global.margin
        visible: Profile.type === 8
        Label { text: qsTr("测试卡类型"); color: "black"; anchors.verticalCenter: parent.verticalCenter }
        QC2.ComboBox {
            id: stepList
            objectName: "stepType"
            width: 200
            height: 24
            model: ["12 step ISO 14524", "16 step ISO 14523", "20 step ISO 14524", "12 step ISO 15739", "36 step HDR"]
            currentIndex: 4
            onCurrentIndexChanged: area.chooseStep(currentIndex)
        }
    }

    ISOSensityBase { setting: area.setting }
}
