import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12 as QC2
import QtQuick.Dialogs 1.2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"

// Correction with known coefficients: the order and its coefficients, then
// the picture to correct.
Window {
    id: win
    objectName: "corrOnly"

    property int curType: 3

    signal setOk()
    signal setCancel()

    width: 460
    height: 400
    modality: Qt.ApplicationModal
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2
    title: qsTr("输入参数校正")

    function open() {
        win.show()
    }

    function close() {
        win.hide()
    }

    // The coefficient texts of the chosen order as [[a], [b]]; null when one
    // of them is empty.
    function coefficients() {
        var fields = curType === 3 ? [k1] : (curType === 5 ? [h1, h2] : [coeff, scale])
        var out = []
        for (var i = 0; i < fields.length; ++i) {
            if (fields[i].text.length === 0)
                return null
            out.push([fields[i].text])
        }
        return out
    }

    onSetOk: {
        if (coefficients() === null) {
            incomplete.msg = (curType === 3 ? "3阶 " : (curType === 5 ? "5阶 " : "Tan ")) + qsTr("参数未填写完整！！！")
            incomplete.open()
            return
        }
        pictureDlg.open()
    }

    Column {
        anchors.centerIn: parent
        spacing: Global.margin

        Rectangle {
            width: win.width * 0.8
            height: win.height / 5
            color: "#6F6F6F"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: Global.margin
                spacing: Global.margin
                QC2.RadioButton { objectName: "order3"; width: 120; text: qsTr("三阶"); checked: win.curType === 3; onClicked: win.curType = 3 }
                NumberField { id: k1; objectName: "k1"; label: "k1:"; labelWidth: 30; nonNegative: false; enabled: win.curType === 3; fieldWidth: 100 }
            }
        }
        Rectangle {
            width: win.width * 0.8
            height: win.height / 5
            color: "#6F6F6F"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: Global.margin
                spacing: Global.margin
                QC2.RadioButton { objectName: "order5"; width: 120; text: qsTr("五阶"); checked: win.curType === 5; onClicked: win.curType = 5 }
                Column {
                    NumberField { id: h1; objectName: "h1"; label: "h1:"; labelWidth: 30; nonNegative: false; enabled: win.curType === 5; fieldWidth: 100 }
                    NumberField { id: h2; objectName: "h2"; label: "h2:"; labelWidth: 30; nonNegative: false; enabled: win.curType === 5; fieldWidth: 100 }
                }
            }
        }
        Rectangle {
            width: win.width * 0.8
            height: win.height / 5
            color: "#6F6F6F"
            Row {
                anchors.verticalCenter: parent.verticalCenter
                x: Global.margin
                spacing: Global.margin
                QC2.RadioButton { objectName: "order0"; width: 120; text: "Tangent"; checked: win.curType === 0; onClicked: win.curType = 0 }
                Column {
                    NumberField { id: coeff; objectName: "coeff"; label: "Arctan/Tan Coeff.:"; labelWidth: 120; nonNegative: false; enabled: win.curType === 0; fieldWidth: 60 }
                    NumberField { id: scale; objectName: "scale"; label: "Arctan/Tan Scale :"; labelWidth: 120; nonNegative: false; enabled: win.curType === 0; fieldWidth: 60 }
                }
            }
        }
        Row {
            spacing: 2 * Global.margin
            TARVO_Button {
                objectName: "backButton"
                width: 80
                height: 24
                text: qsTr("返回>>")
                onClicked: {
                    win.close()
                    win.setCancel()
                }
            }
            TARVO_Button {
                objectName: "continueButton"
                width: 80
                height: 24
                text: qsTr("继续...")
                onClicked: win.setOk()
            }
        }
    }

    MessageDlg {
        id: incomplete
        objectName: "incomplete"
        title: qsTr("提示")
        buttons: 1
    }

    FileDialog {
        id: pictureDlg
        title: qsTr("请选择图片...")
        nameFilters: [" Image files (*jpg *png *bmp)", "All files (*)"]
        selectExisting: true
        onAccepted: {
            var path = Global.mainWindowObj ? Global.mainWindowObj.localPath(fileUrl) : ""
            if (path.length === 0)
                return
            SrcRoiOffer.setImgPath(path)
            SetPageDtOffer.setCorrMeDistort(win.curType)
            SrcRoiOffer.setOnlyCorParaDist(1, win.coefficients())
            SrcRoiOffer.addRoi([[4]], 0)
        }
    }

    Loader {
        id: resultLoader
    }

    Connections {
        target: typeof SrcRoiOffer !== "undefined" ? SrcRoiOffer : null
        ignoreUnknownSignals: true
        function onCorrectOnlyFinished(pObj, t_method) {
            var qml = "qrc:/distortresult/CorrResImgOnly.qml"
            var comp = Qt.createComponent(qml)
            if (comp.status !== Component.Ready) {
                console.log("page not available: " + qml)
                return
            }
            resultLoader.sourceComponent = comp
            resultLoader.item.ctr = win.curType
            if (typeof Distort !== "undefined")
                Distort.setExParaCorRes(pObj)
        }
    }
}
