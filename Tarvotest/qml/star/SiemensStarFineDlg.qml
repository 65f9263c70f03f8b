import QtQuick 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/fineroi"
import "qrc:/common.js" as JS

// Fine adjustment and analysis of a Siemens-star chart: the grey patches and
// the star area of the analyser over the crop; the MTF window is made
// before the analysis starts and shows the accepted result.
RoiFineDlg {
    id: dlg
    objectName: "siemensFineDlg"

    title: qsTr("Siemens Star")
    vantor: siemensVantor
    roiPadding: 20
    group: results
    maskComp: SiemensStarMaskComp {
        model: patchModel
    }

    function refreshPatches() {
        patchModel.clear()
        console.log("patches created!!!!")
        JS.createPatchesRect(patchModel, RoiImgOffer.padding, dlg.ratio, siemensVantor)
    }

    btnArea: [
        Column {
            spacing: Global.margin
            TARVO_Button {
                objectName: "reSampleButton"
                width: 150
                height: 30
                text: qsTr("重新采样")
                onClicked: {
                    dlg.releaseFigures()
                    dlg.reSample()
                }
            }
            TARVO_Button {
                objectName: "startButton"
                width: 150
                height: 30
                text: qsTr("开始分析")
                onClicked: {
                    results.setting = dlg.setting ? dlg.setting : null
                    results.destroyFigures()
                    results.showResult([0], dlg)
                    dlg.runAnalysis(siemensVantor)
                }
            }
        }
    ]

    onResultAccepted: {
        results.showAndLayOut(pObj)
        console.log("finish analysising")
    }
    onRatioChanged: refreshPatches()

    ListModel { id: patchModel }

    Connections {
        target: siemensVantor
        function onPatchesChanged() { dlg.refreshPatches() }
    }
    Connections {
        target: RoiImgOffer
        function onRoiChanged() { patchModel.clear() }
    }

    SiemensStarResultShow {
        id: results
        vantor: siemensVantor
    }
}
