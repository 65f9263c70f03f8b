import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import QtQuick.Dialogs 1.2
import MaterialUI 1.0
import MaterialUI.global 1.0

// Where the reference densities come from: built in, a file, the chart's
// file, or (dynamic-range charts) a density file used before. The area
// shows the result of its own load only.
Row {
    id: area

    property var setting
    // Result of this area's load in progress: undefined, true or false.
    property var result
    property bool pending: false
    property string message: ""
    property bool failed: false
    readonly property var baseNames: [qsTr("standard density parameter"), qsTr("Manual input density"),
                                      qsTr("Get from the density profile")]

    spacing: Global.margin

    // Runs one load of the setting and shows its own outcome.
    function load(call) {
        result = undefined
        pending = true
        call()
        pending = false
        // The built-in values cannot fail and report nothing.
        if (result === true || result === undefined) {
            message = qsTr("density input finished!")
            failed = false
        } else {
            message = qsTr("density input error, please confirm!!")
            failed = true
            setting.densityType = 0
            list.currentIndex = 0
        }
    }

    function choose(index) {
        if (!setting)
            return
        setting.densityType = index
        if (Profile.type === 2 && setting.hasOwnProperty("stepType"))
            setting.stepType = Profile.patchType
        if (index === 0)
            load(function() { setting.inputDensityFromDefault() })
        else if (index === 1)
            fileDlg.open()
        else if (index === 2)
            load(function() { setting.inputDenstyFromProfile() })
        else
            load(function() { setting.inputBackDensity(index - 3) })
    }

    function rebuild() {
        var names = baseNames.slice()
        if (setting && Profile.type === 2) {
            setting.checkBackDensity()
            var back = setting.backDensityFile
            for (var i = 0; i < back.length; ++i)
                names.push(qsTr("之前的密度:") + back[i])
        }
        list.model = names
    }

    onSettingChanged: {
        if (!setting)
            return
        rebuild()
        var start = setting.densityType >= 0 && setting.densityType < list.count ? setting.densityType : 0
        list.currentIndex = start
        choose(start)
    }

    QC2.ComboBox {
        id: list
        objectName: "densityList"
        width: 260
        height: 24
        model: area.baseNames
        onActivated: area.choose(index)
    }

    Label {
        objectName: "densityMessage"
        anchors.verticalCenter: parent.verticalCenter
        text: area.message
        color: area.failed ? "red" : "green"
    }

    Connections {
        target: area.setting ? area.setting : null
        ignoreUnknownSignals: true
        function onDensityOKChanged() {
            if (area.pending)
                area.result = true
        }
        function onDensityFailedChanged() {
            if (area.pending)
                area.result = false
        }
    }

    FileDialog {
        id: fileDlg
        title: qsTr("please insert density file:")
        nameFilters: ["CSV files( *csv)", "All files (*)"]
        selectExisting: true
        onAccepted: {
            var path = Global.mainWindowObj ? Global.mainWindowObj.localPath(fileUrl) : ""
            area.load(function() { area.setting.inputDensity(path) })
        }
        onRejected: {
            list.currentIndex = 0
            area.choose(0)
        }
    }
}
