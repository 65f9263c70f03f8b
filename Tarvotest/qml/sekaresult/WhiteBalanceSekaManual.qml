import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The white-balance text of a manual colour-chart or white-balance capture.
AppWindow {
    id: win

    property var parentDlg
    property int localmarginh: 20
    property int localmarginw: 10
    property alias chit: content
    property bool hasSaved: false

    title: qsTr("白平衡数据")
    objectName: "whiteBalanceSekaManual"

    Column {
        spacing: Global.margin

        Rectangle {
            id: content
            objectName: "wbContent"
            width: 550
            height: 650
            color: "#f1f1f1"
            border.color: "#aaa"
            border.width: 1

            Text {
                id: wbText
                objectName: "wbText"
                anchors.fill: parent
                anchors.margins: 10
                wrapMode: Text.WordWrap
            }
        }
    }

    Connections {
        target: Seka
        function onTextReadywb() { wbText.text = Seka.getText(1) + "\n" }
        function onAnalysisFinished(pObj) {}
    }
}
