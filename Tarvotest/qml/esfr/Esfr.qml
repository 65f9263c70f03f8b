import QtQuick 2.12
import com.Esfr 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/autoanalysis"
import "qrc:/esfrsetting"

// The automatic page of the eSFR chart: the located markers, wedges, edges
// and patches drawn over the photograph; the start button measures them and
// opens the four result windows.
AutoAnalysisModel {
    id: page
    objectName: "autoEsfr"

    property string m_strOriPicPath: ""
    // True from the press of the start button until this page's record has
    // passed the result interface.
    property bool analysing: false
    property alias locator: esfrObj
    property alias patchModel: patchModel

    vantor: esfrPatches
    imgSrc: "image://AutoAnalysisModelPage"
    resultsaveObj: saveWin
    maskComp: AutoMaskComp {
        model: patchModel
        vantor: null
    }

    function startAnalysis() {
        patchModel.clear()
        esfrObj.imgPath = imgOffer.imgPath
        m_strOriPicPath = imgOffer.imgPath
        esfrObj.autoAnalysis()
    }

    function closeAllFigures() {
        results.closeAllFigures()
        saveWin.close()
    }

    function releaseFigures() {
        results.destroyFigures()
        saveWin.close()
    }

    ListModel { id: patchModel }

    Esfr {
        id: esfrObj
        profile: Profile
        patchInterface: esfrPatches
        setting: page.setting ? page.setting : null
        onImgPathChanged: {
            page.updateImg()
            if (page.maskloader.status === Loader.Ready)
                page.maskloader.item.bVisible = true
        }
        onUpdateImg: page.updateImg()
        onAnalysisFailed: page.autoAnalysisFailed()
        onUpdatePatches: {
            var s = esfrObj.scale
            for (var i = 0; i < patches.length; ++i) {
                var r = patches[i]
                patchModel.append({ "topMargin": r.y * s, "leftMargin": r.x * s, "rectWidth": r.width * s,
                                    "rectHeight": r.height * s, "rectColor": "red" })
            }
        }
    }

    EsfrSetting {
        onGoToAnalysis: {
            esfrPatches.setting = page.setting ? page.setting : null
            esfrPatches.profile = Profile
            results.destroyFigures()
            results.showResult2([0, 1, 2, 3], Global.mainWindowObj, page)
            page.analysing = true
            esfrPatches.startAnalysis()
            page.analysing = false
        }
    }

    Connections {
        target: esfrPatches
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
            if (page.setting)
                page.setting.scale = esfrObj.scale
            results.showAndLayOut()
            var deals = [esfrReColor, esfrGrayStep, esfrSfr, esfrTvline]
            for (var i = 0; i < deals.length; ++i) {
                deals[i].setting = page.setting ? page.setting : null
                deals[i].result = pObj
            }
            if (page.parentDlg)
                page.parentDlg.close()
            saveWin.open()
        }
    }

    EsfrResultShow {
        id: results
        setting: page.setting ? page.setting : null
        vantor: esfrPatches
    }

    AutoEsfrResultSave {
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
