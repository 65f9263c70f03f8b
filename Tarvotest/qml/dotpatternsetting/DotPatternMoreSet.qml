import QtQuick 2.12
import "qrc:/settingpage"


// The dot pattern has no settings of its own.
MoreSettingBase {
    id: page

}
