import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import Tarvo 1.0
import "qrc:/common.js" as JS

// The settings dialog of the chosen chart: measurement method, manual or
// automatic mode, the family's settings page and its settings object.
Window {
    id: dg
    objectName: "setPage2"

    // The chart's test numbers (Profile.modelList()), set before open();
    // the method list shows their names in the current language.
    property var testNumbers: []
    property alias setloader: setloader
    property alias specielset: specielset
    property alias dropchoice: dropchoice
    property var settingObj: null

    visible: false
    modality: Qt.ApplicationModal
    width: 800
    height: 600
    minimumWidth: 50
    minimumHeight: 50
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2
    color: Global.backgroundLight ? Theme.light.backgroundColor : "#F0F0F0"
    title: qsTr("设置") + translator.emptyStr

    function open() {
        dg.show()
        dg.raise()
    }

    function close() {
        dg.hide()
    }

    // The mode the confirm button uses.
    function autoMode() {
        if (Profile.action === 0)
            return false
        if (Profile.action === 1)
            return true
        return autoCheck.checked
    }

    // Hands the settings object to the page when the page takes one.
    function giveSetting() {
        if (setloader.item && settingObj && setloader.item.hasOwnProperty("setting"))
            setloader.item.setting = settingObj
    }

    // The lowest point (in content coordinates) the open list of any
    // visible combo box below ITEM reaches.
    function listRoom(item) {
        var lowest = 0
        for (var i = 0; i < item.children.length; ++i) {
            var child = item.children[i]
            if (!child.visible)
                continue
            if (child.popup !== undefined && child.count !== undefined && typeof child.textAt === "function") {
                var rows = Math.max(child.popup.contentItem ? child.popup.contentItem.contentHeight : 0,
                                    child.count * listRowHeight)
                var bottom = child.mapToItem(content, 0, child.height).y
                lowest = Math.max(lowest, bottom + rows + listPadding)
            }
            lowest = Math.max(lowest, listRoom(child))
        }
        return lowest
    }
    // Height of one entry of a combo box's list, and the list's margins.
    readonly property int listRowHeight: 40
    readonly property int listPadding: 14

    function confirm() {
        var mode = autoMode()
        var models = Profile.modelList()
        var idx = dropchoice.currentIndex < 0 ? 0 : dropchoice.currentIndex
        Global.method = models.length > idx ? models[idx] : Method.METHOD_NONE
        Global.bAuto = mode
        if (Profile.type >= 3 && Profile.type <= 7 && setloader.item
                && typeof setloader.item.submitButtonCallBack === "function") {
            if (setloader.item.submitButtonCallBack() === false)
                return false
        }
        ColorPatches.bAuto = mode
        dg.hide()
        if (Global.mainWindowObj)
            Global.mainWindowObj.clickOk()
        return true
    }

    Column {
        id: content
        objectName: "content"
        x: Global.margin
        y: Global.margin
        spacing: Global.margin

        Row {
            spacing: 2 * Global.margin
            QC2.CheckBox {
                id: autoCheck
                objectName: "autoCheck"
                text: qsTr("自动") + translator.emptyStr
                visible: Profile.action === 2
            }
            Label {
                id: tip
                objectName: "tip"
                anchors.verticalCenter: parent.verticalCenter
                color: "black"
                visible: Profile.action !== 2
                text: Profile.action === 1 ? qsTr("注：该测试卡仅支持全自动测试！") : qsTr("手动")
            }
            QC2.ComboBox {
                id: dropchoice
                objectName: "dropchoice"
                width: 200
                // The list holds the test numbers and shows their names in
                // the current language: a language switch renames the
                // entries and keeps the chosen one.
                model: dg.testNumbers
                displayText: {
                    translator.emptyStr   // named again after a language switch
                    return currentIndex >= 0 && currentIndex < dg.testNumbers.length
                            ? Profile.displayTestName(dg.testNumbers[currentIndex]) : ""
                }
                delegate: QC2.ItemDelegate {
                    objectName: "method" + index
                    width: dropchoice.width
                    text: {
                        translator.emptyStr
                        return Profile.displayTestName(modelData)
                    }
                    font.weight: dropchoice.currentIndex === index ? Font.DemiBold : Font.Normal
                    highlighted: dropchoice.highlightedIndex === index
                    hoverEnabled: dropchoice.hoverEnabled
                }
                currentIndex: 0
                visible: Profile.action !== 1
                enabled: !autoCheck.checked
                onCurrentIndexChanged: {
                    if (dg.visible)
                        JS.setDlgAndCpp()
                }
            }
        }

        Loader {
            id: setloader
            objectName: "setloader"
            onLoaded: dg.giveSetting()
        }

        Loader {
            id: specielset
            visible: false
            onLoaded: {
                dg.settingObj = item ? item.obj : null
                if (dg.settingObj) {
                    // A new settings object shows the display options
                    // chosen last.
                    SetPageDtOffer.applyShowSetting(dg.settingObj)
                    dg.settingObj.profile = Profile
                    Global.setting = dg.settingObj
                    dg.giveSetting()
                }
            }
        }
    }

    // The buttons keep to the bottom edge, below the room the lists need.
    Row {
        id: buttonRow
        x: Global.margin
        anchors.bottom: parent.bottom
        anchors.bottomMargin: Global.margin
        spacing: 2 * Global.margin
        TARVO_Button {
            objectName: "cancelButton"
            width: 80
            height: 24
            text: qsTr("取消") + translator.emptyStr
            onClicked: dg.close()
        }
        TARVO_Button {
            objectName: "importButton"
            width: 80
            height: 24
            text: qsTr("import") + translator.emptyStr
            onClicked: dg.confirm()
        }
    }

    Timer {
        interval: 200
        repeat: true
        triggeredOnStart: true
        running: dg.visible
        onTriggered: {
            dg.width = Math.max(Math.max(content.width, buttonRow.width) + 2 * Global.margin, 200)
            // A combo box's list opens inside the dialog: room for the
            // longest list below its box, as far as the screen allows.
            var frame = 60
            dg.height = Math.min(Math.max(content.height + Global.margin + buttonRow.height, dg.listRoom(content))
                                 + 2 * Global.margin,
                                 Screen.desktopAvailableHeight - frame)
        }
    }

    Component.onCompleted: {
        Global.setting = null
        JS.setDlgAndCpp()
    }
}
