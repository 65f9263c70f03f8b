import QtQuick 2.12
import "qrc:/settingpage"
import "qrc:/tvlineset"

// Settings of a TV-line ROI of a custom chart.
MoreSettingBase {
    id: page
    TvLineProperty { setting: page.setting }
}
