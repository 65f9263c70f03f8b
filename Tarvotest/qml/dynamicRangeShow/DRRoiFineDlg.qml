import QtQuick 2.12
import com.ProgressShow 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/fineroi"
import "qrc:/common"
import "qrc:/commonPage"
import "qrc:/dynamicRangeShow/DrPatches.js" as DrPatches

// Fine adjustment and analysis of a grey-step chart: the patches of the
// analyser over the crop, each movable, the measured share of a patch cell
// on a slider; the OECF and dynamic-range windows open on an accepted
// result.
RoiFineDlg {
    id: dlg
    objectName: "drFineDlg"

    title: qsTr("Dynamic Range")
    vantor: ColorPatches
    roiPadding: 20
    group: results
    maskComp: DRRoiMaskComp {
        model: patchModel
        vantor: ColorPatches
        onFineRoi: ColorPatches.moveRoi(index, dir)
    }

    function refreshPatches() {
        patchModel.clear()
        DrPatches.createPatchesRect(patchModel, RoiImgOffer.padding, dlg.ratio)
    }

    btnArea: [
        CommonControls {
            onCloseAllFigure: dlg.releaseFigures()
            onReSampleRoi: {
                dlg.releaseFigures()
                dlg.reSample()
            }
            onDoAnalysising: {
                ColorPatches.setting = dlg.setting ? dlg.setting : null
                ColorPatches.profile = Profile
                results.setting = dlg.setting ? dlg.setting : null
                dlg.runAnalysis(ColorPatches)
            }
        }
    ]

    onResultAccepted: {
        results.destroyFigures()
        results.showResult([0, 1], dlg)
        results.showAndLayOut(pObj)
    }
    onClosing: progressWin.close()
    onRatioChanged: refreshPatches()

    ListModel { id: patchModel }

    Row {
        spacing: Global.margin
        Rectangle {
            width: 50
            height: 20
            Text {
                anchors.centerIn: parent
                text: qsTr("scale:")
            }
        }
        Slider {
            objectName: "ratioSlider"
            width: dlg.width * 0.15
            height: 20
            minimumValue: 0.2
            maximumValue: 0.9
            value: 0.8
            stepSize: 0.05
            onValueChanged: {
                console.log("scale " + value)
                ColorPatches.setRatio(value)
            }
        }
    }

    Connections {
        target: ColorPatches
        function onPatchesChanged() {
            dlg.updateImg()
            dlg.refreshPatches()
        }
    }

    DrResultShow {
        id: results
        vantor: ColorPatches
    }

    ProgressPage {
        id: progressWin
        ProgressShow {
            onProgressNotify: {
                console.log("progress:" + progress + "; msg:" + szMsg)
                progressWin.progress = progress
                progressWin.updateMsg(szMsg)
            }
        }
    }
}
