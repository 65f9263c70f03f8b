import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/tvlineset"

// Control column of the TV-line dialog: the wedge settings with the last
// reading, the start and the re-sample buttons.
Item {
    id: roiSet

    property alias result: form.result
    property int methods: 0
    property var setting

    signal analysis(var algType)
    signal reSampleRoi()

    width: column.width + 32
    height: column.height + 32

    Column {
        id: column
        spacing: Global.margin

        TvLineProperty {
            id: form
            objectName: "tvlineForm"
            setting: roiSet.setting
        }
        TARVO_Button {
            objectName: "startButton"
            width: 100
            height: 30
            text: qsTr("开始分析")
            onClicked: roiSet.analysis(0)
        }
        TARVO_Button {
            objectName: "reSampleButton"
            width: 100
            height: 30
            text: qsTr("重新采样")
            onClicked: roiSet.reSampleRoi()
        }
    }

    Connections {
        target: singleRoiVantor
        function onAnalysisFinished(pObj) {
            if (pObj && pObj.result !== undefined)
                form.result = pObj.result
        }
    }
}
