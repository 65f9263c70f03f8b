import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The custom-chart choice: use an existing custom chart, add one, or the
// industrial-automation function.
AppWindow {
    id: customSetting
    objectName: "customSetting"

    signal sendCustomChoice(int index)

    title: qsTr("Custom Function") + translator.emptyStr
    bDomal: true
    bFixed: true
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    Row {
        spacing: Global.margin
        TARVO_Button {
            objectName: "existingCharts"
            width: 200
            height: 100
            text: qsTr("Existing Charts") + translator.emptyStr
            onClicked: customSetting.sendCustomChoice(0)
        }
        TARVO_Button {
            objectName: "addCustomChart"
            width: 200
            height: 100
            text: qsTr("Add Custom Chart") + translator.emptyStr
            onClicked: customSetting.sendCustomChoice(1)
        }
        TARVO_Button {
            objectName: "industrialAutomation"
            width: 200
            height: 100
            text: qsTr("Industrial Automation") + translator.emptyStr
            onClicked: customSetting.sendCustomChoice(2)
        }
    }
}
