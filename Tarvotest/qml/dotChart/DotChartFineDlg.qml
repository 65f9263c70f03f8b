import QtQuick 2.12
import "qrc:/fineroi"
import "qrc:/common"

// Fine adjustment and analysis of a dot-pattern ROI; the three dot-pattern
// windows open on an accepted result.
RoiFineDlg {
    id: dlg
    objectName: "dotFineDlg"

    // The photograph measured, for the result files.
    property string analysedImg: ""

    title: qsTr("Dot Pattern")
    vantor: singleRoiVantor
    roiPadding: 20
    group: results
    maskComp: DotChartMaskComp {}

    btnArea: [
        CommonControls {
            onCloseAllFigure: dlg.releaseFigures()
            onReSampleRoi: {
                dlg.releaseFigures()
                dlg.reSample()
            }
            onDoAnalysising: {
                RoiImgOffer.setModelIndex(11)
                dlg.analysedImg = imgOffer.imgPath
                results.setting = dlg.setting ? dlg.setting : null
                console.log("now start analysising")
                dlg.runAnalysis(singleRoiVantor)
            }
        }
    ]

    onResultAccepted: {
        results.destroyFigures()
        results.showResult([0, 1, 2], dlg)
        results.showAndLayOut(pObj)
    }
    onBeforeSave: ResultInterface.setImgPath(dlg.analysedImg)

    DotChartResultShow {
        id: results
        vantor: singleRoiVantor
    }
}
