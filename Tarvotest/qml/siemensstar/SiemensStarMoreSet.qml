import QtQuick 2.12
import "qrc:/settingpage"
import "qrc:/siemensstar"

// Settings of the Siemens star.
MoreSettingBase {
    id: page
    ShowSetting { setting: page.setting }
    SetAreaBase { title: qsTr("密度"); DensitySetting { setting: page.setting } }
    SiemensStarSetOption { setting: page.setting }
}
