import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import QtQuick.Dialogs 1.2
import MaterialUI 1.0
import MaterialUI.global 1.0

// Where the reference colours come from: built in, a file, or the chart's
// file. The area shows the result of its own load only.
Row {
    id: area

    property var setting
    property var result
    property bool pending: false
    property string message: ""
    property bool failed: false

    spacing: Global.margin

    function load(call) {
        result = undefined
        pending = true
        call()
        pending = false
        // The built-in values cannot fail and report nothing.
        if (result === true || result === undefined) {
            message = qsTr("standard color input finished!")
            failed = false
        } else {
            message = qsTr("standard color input error, please confirm!!")
            failed = true
            setting.colorType = 0
            list.currentIndex = 0
        }
    }

    function choose(index) {
        if (!setting)
            return
        setting.colorType = index
        if (index === 0)
            load(function() { setting.inputStdColorFromDefault() })
        else if (index === 1)
            fileDlg.open()
        else if (index === 2)
            load(function() { setting.inputStdColorFromProfile() })
    }

    onSettingChanged: {
        if (!setting)
            return
        var start = setting.colorType >= 0 && setting.colorType < 3 ? setting.colorType : 0
        list.currentIndex = start
        choose(start)
    }

    QC2.ComboBox {
        id: list
        objectName: "colorList"
        width: 260
        height: 24
        model: [qsTr("标准颜色参数"), qsTr("手动输入颜色文件"), qsTr("从配置文件处获取颜色文件")]
        onActivated: area.choose(index)
    }

    Label {
        objectName: "colorMessage"
        anchors.verticalCenter: parent.verticalCenter
        text: area.message
        color: area.failed ? "red" : "green"
    }

    Connections {
        target: area.setting ? area.setting : null
        ignoreUnknownSignals: true
        function onStdColorOKChanged() {
            if (area.pending)
                area.result = true
        }
        function onStdColorFailedChanged() {
            if (area.pending)
                area.result = false
        }
    }

    FileDialog {
        id: fileDlg
        title: qsTr("请输入颜色参考文件")
        nameFilters: ["CSV files( *csv)", "All files (*)"]
        selectExisting: true
        onAccepted: {
            var path = Global.mainWindowObj ? Global.mainWindowObj.localPath(fileUrl) : ""
            area.load(function() { area.setting.inputStdColor(path) })
        }
        onRejected: {
            list.currentIndex = 0
            area.choose(0)
        }
    }
}
