import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"
import "qrc:/colorset/ColorSet"
import "qrc:/colorset/ColorSet/ColorLayout.js" as Layout

// Settings of the white-balance chart: the reference colour and the number
// of sampling rows and columns.
BaseSetWin {
    id: page
    objectName: "whiteBalanceSet"

    property int horblks: 1
    property int verblks: 1
    property int mar: 5
    property var clrmem: []
    property alias rows: rowSpin.value
    property alias cols: colSpin.value

    signal setOk(var hctr, var wctr)
    signal setCancel()

    width: Math.round(Screen.desktopAvailableWidth * 2 / 5)
    height: Math.max(Math.round(Screen.desktopAvailableHeight * 2 / 5), column.height + 10)

    function request() {
        SetPageDtOffer.setBlkNums(1, 1)
        SetPageDtOffer.askForDefaultPara(6, 2)
    }

    function collect() {
        var out = []
        for (var i = 0; i < colorModel.count; ++i) {
            var b = colorModel.get(i)
            out.push([b.valR, b.valG, b.valB])
        }
        return out
    }

    function submitButtonCallBack() {
        clrmem = collect()
        SetPageDtOffer.saveUsrParaClr(clrmem)
        SetPageDtOffer.repeatClrDtWhBa(rows, cols)
        if (typeof SrcRoiOffer !== "undefined")
            SrcRoiOffer.setBlkNum(Qt.size(cols, rows))
        setOk(rows, cols)
    }

    ListModel { id: colorModel }

    Connections {
        target: SetPageDtOffer
        function onFillinDefaultParaClr(t_list, t_defnums, t_iffile, iCustomRows, iCustomCols) {
            lastButton.isDefault = t_iffile === 2
            page.clrmem = t_list
            Layout.layoutColours(colorModel, t_list, 1, 1, blockArea.width, blockArea.height)
        }
    }

    Column {
        id: column
        spacing: Global.margin
        Label { text: qsTr("白平衡标准颜色"); font.bold: true; color: "black"; style: "title" }
        Item {
            id: blockArea
            objectName: "colorArea"
            width: page.width * 0.4
            height: page.height * 0.4
            SigleColorBlock { model: colorModel }
        }
        Row {
            spacing: Global.margin
            Label { text: qsTr("取样框数目设置："); color: "black"; anchors.verticalCenter: parent.verticalCenter }
            QC2.SpinBox {
                id: rowSpin
                objectName: "rowSpin"
                from: 1
                to: 4
                value: 1
                textFromValue: function(value) { return value + qsTr("   行") }
            }
            QC2.SpinBox {
                id: colSpin
                objectName: "colSpin"
                from: 1
                to: 6
                value: 1
                textFromValue: function(value) { return value + qsTr("   列") }
            }
        }
        Row {
            spacing: Global.margin
            TARVO_Button {
                id: lastButton
                objectName: "lastButton"
                property bool isDefault: false
                width: 90
                height: 24
                border.width: isDefault ? 2 : 1
                text: qsTr("上次参数")
                onClicked: SetPageDtOffer.askForDefaultPara(6, 2)
            }
            TARVO_Button {
                objectName: "fileButton"
                width: 90
                height: 24
                text: qsTr("我有文件>")
                onClicked: SetPageDtOffer.fileOpenDlg(null, 3)
            }
        }
    }

    onVisibleChanged: {
        if (visible)
            request()
    }
    Component.onCompleted: request()
}
