import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import com.FreqUnits 1.0
import "qrc:/settingpage"

// Display options: MTF unit, pixel size and its kind. SetPageDtOffer keeps
// the last choice (also between runs) and gives it to every new settings
// object.
SetAreaBase {
    id: area
    title: qsTr("显示选项")

    function keepPixelSize() {
        SetPageDtOffer.savePixelSize(setting.spaceLen, setting.pixelType)
    }

    Row {
        spacing: Global.margin
        height: 20
        Label { text: qsTr("MTF 绘图单位"); color: "black"; width: Math.max(120, implicitWidth); anchors.verticalCenter: parent.verticalCenter }
        QC2.ComboBox {
            id: unitList
            objectName: "unitList"
            width: 200
            height: 24
            model: FreqUnits.settingNames
            currentIndex: area.setting ? Math.max(0, Math.min(FreqUnits.settingNames.length - 1, area.setting.unit)) : 0
            onActivated: {
                if (area.setting)
                    area.setting.unit = index
                SetPageDtOffer.SaveShowSetting([[String(index)]])
            }
        }
    }

    Row {
        spacing: Global.margin
        height: 20
        Label { text: qsTr("像素尺寸"); color: "black"; width: Math.max(120, implicitWidth); anchors.verticalCenter: parent.verticalCenter }
        TARVO_TextInput {
            id: spaceLen
            objectName: "spaceLen"
            width: 40
            height: 20
            validator: DoubleValidator { bottom: 0.00; top: 10000.00; decimals: 2; notation: DoubleValidator.StandardNotation }
            text: area.setting && area.setting.spaceLen !== 0 ? String(area.setting.spaceLen) : ""
            onTarvoEditingFinished: {
                if (!area.setting)
                    return
                area.setting.spaceLen = Number(text) || 0
                area.keepPixelSize()
            }
        }
        QC2.ComboBox {
            objectName: "pixelType"
            width: 200
            height: 24
            model: [qsTr("每英寸像素数"), qsTr("每毫米像素数"), qsTr("每个像素的微米尺寸")]
            currentIndex: area.setting ? Math.max(0, Math.min(2, area.setting.pixelType)) : 0
            onActivated: {
                if (!area.setting)
                    return
                area.setting.pixelType = index
                area.keepPixelSize()
            }
        }
    }
}
