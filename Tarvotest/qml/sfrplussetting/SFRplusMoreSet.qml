import QtQuick 2.12
import "qrc:/settingpage"
import "qrc:/esfrsetting"

// Settings of the SFRplus chart.
MoreSettingBase {
    id: page
    ShowSetting { setting: page.setting }
    ESFRGeometricSet { setting: page.setting }
}
