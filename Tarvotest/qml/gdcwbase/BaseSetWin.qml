import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0

// Base of the grey, colour, white-balance, field-of-view and distortion
// settings pages.
Item {
    id: base

    property var parentDlg
    property int fontSzCtr: 18
    property color rectCrCtr: "#808080"
    property int rectwth: 1
    property bool ifmodal: true
    property int rowspaces: 30
    property int rowspacel: 120
    property int colspace: 50
    property alias diag: diag

    width: 600
    height: 300

    function open() {
        base.visible = true
    }

    function close() {
        base.visible = false
    }

    MessageDlg {
        id: diag
        objectName: "diag"
        title: qsTr("提示") + translator.emptyStr
        msg: qsTr("输入参数有误")
        buttons: 1
        buttonOK: qsTr("Yes")
    }
}
