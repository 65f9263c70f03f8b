import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 2.12 as QC2
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/gdcwbase"

// Settings of the distortion charts: the correction order, or correction
// with known coefficients in a window of its own.
BaseSetWin {
    id: page
    objectName: "distortSet"

    width: Math.max(Math.round(Screen.desktopAvailableWidth / 5), row.width + 2 * Global.margin)
    height: Math.max(Math.round(Screen.desktopAvailableHeight / 5), row.height + 2 * Global.margin)

    function submitButtonCallBack() {
        SetPageDtOffer.setCorrMeDistort(third.checked ? 3 : (fifth.checked ? 5 : 0))
    }

    Rectangle { anchors.fill: parent; color: "#F0F0F0" }

    Row {
        id: row
        x: Global.margin
        y: Global.margin
        spacing: 4 * Global.margin
        Column {
            Label { text: qsTr("畸变校正方法选择"); font.bold: true; color: "black" }
            QC2.RadioButton { id: third; objectName: "third"; text: qsTr("三阶"); checked: true }
            QC2.RadioButton { id: fifth; objectName: "fifth"; text: qsTr("五阶") }
            QC2.RadioButton { id: tangent; objectName: "tangent"; text: "Tangent" }
        }
        TARVO_Button {
            objectName: "correctOnly"
            width: Math.max(130, correctOnlyText.width + 16)
            height: 24
            text: qsTr("输入参数校正...")
            TextMetrics { id: correctOnlyText; text: qsTr("输入参数校正...") }
            onClicked: {
                if (page.parentDlg)
                    page.parentDlg.close()
                corrLoader.source = "qrc:/distortset/DistortSet/CorrOnlyIntrface.qml"
            }
        }
    }

    Loader {
        id: corrLoader
        onLoaded: item.open()
    }

    Connections {
        target: corrLoader.item
        ignoreUnknownSignals: true
        function onSetCancel() {
            corrLoader.source = ""
        }
        function onVisibleChanged() {
            if (corrLoader.item && !corrLoader.item.visible)
                corrLoader.source = ""
        }
    }
}
