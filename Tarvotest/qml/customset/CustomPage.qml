import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import Tarvo 1.0

// Gives one ROI of a custom chart its measurement: the model tree beside
// the settings form of the chosen model. A choice replaces the ROI's
// setting by a new one of the model's kind and sets its measurement kind;
// OK (or closing the window) keeps the choice, Cancel confirmed puts back
// the setting and the kind the ROI had when the page opened.
AppWindow {
    id: page
    objectName: "customPage"

    property real roiIndex: 0
    property var setting
    // The form's setting of the ROI while a model is chosen.
    property var keptSetting: null
    // What the ROI had before the first choice on this page.
    property bool bChanged: false
    property var oldSetting: null
    property int oldMethod: -1

    // Family row, model row, settings form, setting kind, measurement kind.
    readonly property var modelTable: [
        { "type": 0, "model": 0, "form": "qrc:/tvlineset/TvlineMoreSetting.qml", "setType": 0, "method": Method.METHOD_TVLINE },
        { "type": 0, "model": 1, "form": "qrc:/mtfset/SFRMoreSet.qml", "setType": 1, "method": Method.METHOD_MTF },
        { "type": 0, "model": 2, "form": "qrc:/siemensstar/SiemensStarMoreSet.qml", "setType": 3, "method": Method.METHOD_SIEMENS },
        { "type": 2, "model": 0, "form": "qrc:/dynamicRange/DrMoreSet.qml", "setType": 2, "method": Method.METHOD_DR }
    ]

    bFixed: true
    bDomal: true
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    // The entry of the tree position (TYPE, MODEL), or null.
    function entryOf(type, model) {
        for (var i = 0; i < modelTable.length; ++i)
            if (modelTable[i].type === type && modelTable[i].model === model)
                return modelTable[i]
        return null
    }

    function clearForm() {
        formLoader.source = ""
    }

    function choose(type, model) {
        var entry = entryOf(type, model)
        if (!entry) {
            clearForm()
            return
        }
        var roi = RoiLists.getRoi(roiIndex)
        if (!roi)
            return
        if (!bChanged) {
            // The ROI's own setting is set aside, not deleted, until the
            // choice is kept or cancelled.
            oldSetting = roi.setting
            oldMethod = roi.method
            RoiLists.setRoiSetting(roiIndex, null)
            bChanged = true
        }
        keptSetting = null
        RoiLists.setRoiSettingByType(roiIndex, entry.setType)
        if (!keptSetting)
            keptSetting = roi.setting
        // The ROI's new setting shows the display options chosen last.
        SetPageDtOffer.applyShowSetting(keptSetting)
        RoiLists.setRoiModel(roiIndex, entry.method)
        clearForm()
        formLoader.setSource(entry.form, { "setting": keptSetting })
    }

    // The choice stays: the set-aside setting is no longer needed.
    function keepChoice() {
        if (bChanged && oldSetting)
            RoiLists.dropSetting(oldSetting)
        oldSetting = null
        bChanged = false
    }

    // The ROI gets back what it had when the page opened.
    function restore() {
        clearForm()
        if (bChanged) {
            RoiLists.setRoiSettingByType(roiIndex, -1)
            RoiLists.setRoiSetting(roiIndex, oldSetting)
            RoiLists.setRoiModel(roiIndex, oldMethod)
        }
        oldSetting = null
        bChanged = false
    }

    onClosing: keepChoice()
    Component.onDestruction: keepChoice()

    Connections {
        target: RoiLists
        enabled: page.visible
        function onSendSettingOfIndex(pSetting) {
            page.keptSetting = pSetting
            if (formLoader.item)
                formLoader.item.setting = pSetting
        }
    }

    Row {
        spacing: Global.margin

        ModelTree {
            id: tree
            width: 200
            height: formLoader.item ? Math.max(formLoader.item.height, 300) : 300
            onChoiceModel: page.choose(type, model)
        }

        Loader {
            id: formLoader
            objectName: "formLoader"
            asynchronous: false
            visible: status === Loader.Ready
        }
    }

    buttons: Item {
        width: parent ? parent.width : 0
        height: 20 + 2 * Global.margin

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Global.margin

            TARVO_Button {
                objectName: "okButton"
                width: 70
                height: 20
                text: qsTr("OK")
                onClicked: {
                    page.keepChoice()
                    page.close()
                }
            }
            TARVO_Button {
                objectName: "cancelButton"
                width: 70
                height: 20
                text: qsTr("Cancel")
                onClicked: exitDlg.open()
            }
        }
    }

    MessageDlg {
        id: exitDlg
        objectName: "exitDlg"
        buttons: 2
        msg: qsTr(" Are you sure to exit?")
        onAccepted: {
            page.restore()
            page.close()
        }
    }
}
