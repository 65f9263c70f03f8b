import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0

// Resample and start buttons of the analysis dialogs.
Row {
    id: panel
    signal reSample()
    signal startAnalysis()
    spacing: Global.margin
    TARVO_Button { objectName: "reSample"; width: 150; height: 20; text: qsTr("重新取样"); onClicked: panel.reSample() }
    TARVO_Button { objectName: "startAnalysis"; width: 150; height: 20; text: qsTr("开始分析"); onClicked: panel.startAnalysis() }
}
