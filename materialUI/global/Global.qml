pragma Singleton
import QtQuick 2.7

// Application-wide state shared by the main window and every page.
QtObject {
    property int mainWidth: 800
    property int mainHeight: 600
    property int margin: 5
    property int padding: 2
    property int type: 0
    property int specify: 0
    property string typeName: ""
    property string specifyName: ""
    property int radius: 2
    property int method: 0
    property bool bAuto: false
    property int language: 0
    property var mainWindowObj
    property var setComps
    property var navObj
    property var setting
    property bool backgroundLight: false
}
