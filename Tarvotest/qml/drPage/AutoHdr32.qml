import QtQuick 2.12
import com.Hdr32 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/autoanalysis"
import "qrc:/dynamicRange"
import "qrc:/dynamicRangeShow"
import "qrc:/dynamicRangeShow/DrPatches.js" as DrPatches

// The automatic page of the 36-step high-dynamic-range chart: its four
// circle markers give the main ROI, the grey-step analyser lays its patches
// out inside it, and the start button measures them.
AutoAnalysisModel {
    id: page
    objectName: "autoHdr32"

    property string m_strOriPicPath: ""
    // True from the press of the start button until this page's record has
    // passed the result interface (the analyser and the interface also serve
    // other pages).
    property bool analysing: false
    property alias hdr: hdr32
    property alias patchModel: patchModel
    // The located main ROI (image pixels).
    property var mainRoi: null

    vantor: ColorPatches
    imgSrc: "image://hdr32Img"
    resultsaveObj: saveWin
    maskComp: AutoMaskComp {
        model: patchModel
        vantor: ColorPatches
        onFineRoi: ColorPatches.moveRoi(index, dir)
    }

    function startAnalysis() {
        console.log("In AutoHdr32.qml startAnalysis " + imgOffer.imgPath)
        patchModel.clear()
        mainRoi = null
        hdr32.setImgPath(imgOffer.imgPath)
        m_strOriPicPath = imgOffer.imgPath
        hdr32.autoAnalysis()
    }

    function closeAllFigures() {
        results.closeAllFigures()
        saveWin.close()
    }

    function releaseFigures() {
        results.destroyFigures()
        saveWin.close()
    }

    function parentClose() {
        saveWin.close()
    }

    ListModel { id: patchModel }

    Hdr32 {
        id: hdr32
        profile: Profile
        patchInterface: ColorPatches
        setting: page.setting ? page.setting : null
        onUpdateImg: page.updateImg()
        onAnalysisFailed: page.autoAnalysisFailed()
        onAddRoi: {
            var s = hdr32.scale
            console.log("In AutoHdr32.qml onAddRoi add  out roi rect: " + pRoi.x + " " + pRoi.y + " "
                        + pRoi.width + " " + pRoi.height + " ratio " + s)
            if (page.maskloader.status === Loader.Ready) {
                page.moveRoi(pRoi.x * s, pRoi.y * s, pRoi.width * s, pRoi.height * s)
                page.maskloader.item.bVisible = true
            }
            page.mainRoi = Qt.rect(pRoi.x, pRoi.y, pRoi.width, pRoi.height)
            ColorPatches.setRoi(pRoi)
        }
    }

    ControlsSetting {
        onDoAnalysis: {
            ColorPatches.setting = page.setting ? page.setting : null
            ColorPatches.profile = Profile
            results.setting = page.setting ? page.setting : null
            page.analysing = true
            ColorPatches.startAnalysis()
            page.analysing = false
        }
    }

    Connections {
        target: ColorPatches
        function onPatchesChanged() {
            patchModel.clear()
            if (page.mainRoi)
                DrPatches.createPatchesRect(patchModel, 0, hdr32.scale, page.mainRoi)
        }
        function onAnalysisFinished(pObj) {
            if (page.analysing)
                ResultInterface.setResult(pObj)
        }
    }

    Connections {
        target: ResultInterface
        function onResultAnalysisOK(pObj) {
            if (!page.analysing)
                return
            results.destroyFigures()
            results.showResult2([0, 1], page.parentDlg, page)
            results.showAndLayOut(pObj)
            saveWin.open()
        }
    }

    DrResultShow {
        id: results
        vantor: ColorPatches
    }

    AutoDrResultSave {
        id: saveWin
        objectName: "saveWindow"
        onReSvSignal: {
            ResultInterface.setImgPath(page.m_strOriPicPath)
            // The CSV files and the pictures of the result windows, as one set.
            ResultInterface.saveResultSet(folderSet, fileNmSet, clAfterSv, results.pictures(fileNmSet))
        }
        onCloseResults: page.releaseFigures()
    }
}
