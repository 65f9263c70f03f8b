import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// The three buttons of the fine-adjustment dialogs.
Column {
    id: controls

    signal closeAllFigure()
    signal reSampleRoi()
    signal doAnalysising()

    spacing: Global.margin

    TARVO_Button {
        objectName: "closeFiguresButton"
        width: 150
        height: 30
        text: qsTr("关闭图像")
        onClicked: controls.closeAllFigure()
    }
    TARVO_Button {
        objectName: "reSampleButton"
        width: 150
        height: 30
        text: qsTr("重新采样")
        onClicked: controls.reSampleRoi()
    }
    TARVO_Button {
        objectName: "startButton"
        width: 150
        height: 30
        text: qsTr("开始分析")
        onClicked: controls.doAnalysising()
    }
}
