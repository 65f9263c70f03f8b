import QtQuick 2.12
import com.SFRplus 1.0
import com.SFRplusPatches 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/autoanalysis"
import "qrc:/sfrplussetting"

// The automatic page of the SFRplus chart: the colour and grey areas, the
// bar lines, the uniformity patches and the chosen edges drawn over the
// photograph; the start button measures them and opens the five result
// windows.
AutoAnalysisModel {
    id: page
    objectName: "autoSfrplus"

    property string m_strOriPicPath: ""
    property bool analysing: false
    property alias locator: plusObj
    property alias patchModel: patchModel

    vantor: plusPatches
    imgSrc: "image://sfrplusImg"
    resultsaveObj: saveWin
    maskComp: AutoMaskComp {
        model: patchModel
        vantor: null
    }

    function addPatch(obj, clt) {
        var s = plusObj.scale
        patchModel.append({ "topMargin": obj.y * s, "leftMargin": obj.x * s, "rectWidth": obj.width * s,
                            "rectHeight": obj.height * s, "rectColor": clt })
    }

    function addPoints(points) {
        var s = plusObj.scale
        for (var i = 0; i < points.length; ++i)
            patchModel.append({ "topMargin": points[i].y * s, "leftMargin": points[i].x * s, "rectWidth": 1,
                                "rectHeight": 1, "rectColor": "red" })
    }

    function startAnalysis() {
        patchModel.clear()
        plusObj.imgPath = imgOffer.imgPath
        m_strOriPicPath = imgOffer.imgPath
        plusObj.autoAnalysis()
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

    SFRplusPatches {
        id: plusPatches
        profile: Profile
        setting: page.setting ? page.setting : null
        onAnalysisFinished: {
            if (page.analysing)
                ResultInterface.result = pObj
        }
    }

    SFRplus {
        id: plusObj
        profile: Profile
        patchInterface: plusPatches
        setting: page.setting ? page.setting : null
        onImgPathChanged: {
            plusObj.createStudyer()
            page.updateImg()
            if (page.maskloader.status === Loader.Ready)
                page.maskloader.item.bVisible = true
        }
        onUpdateImg: page.updateImg()
        onAnalysisFailed: page.autoAnalysisFailed()
        onUpdateColorGrayRect: {
            for (var i = 0; i < colorGrayList.length; ++i)
                page.addPatch(colorGrayList[i], "red")
        }
        onUpdateBarLine: {
            page.addPoints(topBar)
            page.addPoints(bottomBar)
        }
        onUpdateSpacePatches: {
            for (var i = 0; i < spacePatches.length; ++i) {
                var row = spacePatches[i]
                for (var j = 0; j < row.length; ++j)
                    page.addPatch(row[j], "yellow")
            }
        }
        onUpdateSfrPatches: {
            for (var i = 0; i < sfrPatches.length; ++i)
                page.addPatch(sfrPatches[i], "red")
        }
    }

    SFRplusSetting {
        onGoToAnalysis: {
            results.destroyFigures()
            results.showResult2([0, 1, 2, 3, 4], Global.mainWindowObj, page)
            page.analysing = true
            plusPatches.startAnalysis()
            page.analysing = false
        }
    }

    Connections {
        target: ResultInterface
        function onResultAnalysisOK(pObj) {
            if (!page.analysing)
                return
            results.showAndLayOut(pObj)
            if (page.parentDlg)
                page.parentDlg.close()
            saveWin.open()
        }
    }

    SFRplusResultShow {
        id: results
        setting: page.setting ? page.setting : null
        vantor: plusPatches
    }

    AutoSFRplusResultSave {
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
