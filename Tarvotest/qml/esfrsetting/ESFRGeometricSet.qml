import QtQuick 2.12
import "qrc:/settingpage"

// Geometry, densities and reference colours of the combined charts.
SetAreaBase {
    id: area
    title: qsTr("设置")
    GeometricSetting { setting: area.setting }
    DensitySetting { setting: area.setting }
    StdColorSetting { setting: area.setting }
}
