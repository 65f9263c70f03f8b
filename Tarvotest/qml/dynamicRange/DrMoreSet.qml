import QtQuick 2.12
import "qrc:/settingpage"
import "qrc:/dynamicRange"

// Settings of the grey-step and HDR charts.
MoreSettingBase {
    id: page
    DrSetting { setting: page.setting }
}
