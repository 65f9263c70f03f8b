import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The start button of the automatic pages.
Rectangle {
    id: panel
    signal doAnalysis()
    width: 100 + 2 * Global.margin
    height: 20 + 2 * Global.margin
    color: "transparent"
    TARVO_Button {
        objectName: "startAnalysis"
        x: Global.margin
        y: Global.margin
        width: 100
        height: 20
        text: qsTr("开始分析")
        onClicked: panel.doAnalysis()
    }
}
