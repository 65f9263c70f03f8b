import QtQuick 2.12
import MaterialUI 1.0
import "qrc:/settingjs/setting.js" as SetJs

// The current date and time as the settings pages show it.
Label {
    height: 20
    text: SetJs.getCurDate()
}
