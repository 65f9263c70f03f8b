import QtQuick 2.12
import com.ProgressShow 1.0
import MaterialUI.global 1.0
import "qrc:/fineroi"
import "qrc:/common"
import "qrc:/commonPage"

// Fine adjustment and analysis of one slanted-edge ROI; the ESF and MTF
// windows open on an accepted result. The crop has its margin of 20 pixels
// whatever dialog came before.
RoiFineDlg {
    id: dlg
    objectName: "sfrFineDlg"

    title: qsTr("SFR")
    vantor: singleRoiVantor
    roiPadding: 20
    maskComp: SFRRoiMaskComp {}
    group: results

    btnArea: [
        CommonControls {
            onCloseAllFigure: dlg.releaseFigures()
            onReSampleRoi: {
                dlg.releaseFigures()
                dlg.reSample()
            }
            onDoAnalysising: {
                RoiImgOffer.setModelIndex(1)
                singleRoiVantor.setting = Global.setting ? Global.setting : null
                results.setting = Global.setting ? Global.setting : null
                dlg.runAnalysis(singleRoiVantor)
            }
        }
    ]

    onResultAccepted: {
        results.destroyFigures()
        results.showResult([0, 1], dlg)
        results.showAndLayOut(pObj)
    }
    onClosing: progressWin.close()

    SFRResultShow {
        id: results
        vantor: singleRoiVantor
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
