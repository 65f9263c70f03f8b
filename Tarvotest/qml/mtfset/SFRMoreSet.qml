import QtQuick 2.12
import "qrc:/settingpage"
import "qrc:/mtfset"

// Settings of the slanted-edge measurement.
MoreSettingBase {
    id: page
    ShowSetting { setting: page.setting }
    SetOption { setting: page.setting }
}
