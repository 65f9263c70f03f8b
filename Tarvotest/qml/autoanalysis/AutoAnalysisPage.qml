import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/resultPage/resultSave.js" as ResultSave

// The automatic analysis window: by chart family and chart it loads the
// automatic page that locates the chart, or (colour chart, field of view)
// starts a result window directly together with its save window.
AppWindow {
    id: win
    objectName: "autoAnalysisPage"

    property var setting
    property alias pageLoader: pageLoader
    property alias resultLoader: resultLoader
    property alias saveLoader: saveLoader

    signal keepHide()

    title: qsTr("自动分析")
    bDomal: true
    bFixed: true
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    function mainClose() {
    }

    // The page (or result window) of the chosen chart.
    function pageFor(type, index) {
        if (type === 2 && index === 1)
            return "qrc:/drPage/AutoHdr32.qml"
        if (type === 0 && index === 1)
            return "qrc:/esfr/Esfr.qml"
        if (type === 0 && index === 4)
            return "qrc:/sfrplus/SFRplus.qml"
        return ""
    }

    function loadComp() {
        win.initScrollBar()
        pageLoader.source = ""
        resultLoader.source = ""
        var type = Profile.type
        if (type === 5 || type === 7) {
            resultLoader.source = type === 5 ? "qrc:/sekaresult/ColorRestoreSeka.qml"
                                             : "qrc:/fovmainpage/FovResult.qml"
            var res = resultLoader.item
            // This window stays closed for these charts: the result window
            // must not wait for it to show.
            if (res)
                res.transientParent = null
            if (!res) {
                console.log("load component failed!!")
                return
            }
            if (type === 7)
                res.parentDlg = resultLoader
            // A failed run has said why; it shows no figures and offers no save.
            if (!res.startAnalysis()) {
                resultLoader.source = ""
                return
            }
            if (type === 5)
                res.disp()
            saveLoader.source = "qrc:/resultModel/ResultSaveModel.qml"
            if (saveLoader.item)
                saveLoader.item.open()
            return
        }
        var qml = pageFor(type, Profile.index)
        if (qml !== "")
            pageLoader.source = qml
    }

    onClosing: {
        if (pageLoader.item)
            pageLoader.item.releaseFigures()
    }

    Loader {
        id: pageLoader
        objectName: "autoPageLoader"
        visible: status === Loader.Ready
        onLoaded: {
            var page = item
            if (!page) {
                console.log("In AutoAnalysisPage.qml load component failed!!")
                return
            }
            page.parentDlg = win
            if (page.vantor)
                imgOffer.updateSrcImg()
            if (win.setting)
                page.setting = win.setting
            else
                console.log("In AutoAnalysisPage.qml special setting not exist")
            page.startAnalysis()
        }
        onStatusChanged: {
            if (status === Loader.Error)
                console.log("In AutoAnalysisPage.qml load component failed!!")
        }
    }

    Connections {
        target: pageLoader.item
        ignoreUnknownSignals: true
        function onAutoAnalysisFailed() { win.keepHide() }
    }

    Loader {
        id: resultLoader
        objectName: "autoResultLoader"
    }

    Loader {
        id: saveLoader
        objectName: "autoSaveLoader"
    }

    Connections {
        target: saveLoader.item
        ignoreUnknownSignals: true
        function onReSvSignal(folderSet, fileNmSet, clAfterSv) {
            var save = saveLoader.item
            var res = resultLoader.item
            ResultSave.progressBarShow(save.popPar, 1, 1, 1)
            // The picture is written (or has failed) before the message.
            var shot = res ? ResultSave.svWindowToPic(folderSet, fileNmSet, res.chit, res.hasSaved)
                           : [false, "", qsTr("没有结果窗口")]
            save.close()
            if (shot[0]) {
                autoSaveMessage.msg = qsTr("Save result finished!")
                if (clAfterSv)
                    resultLoader.source = ""
            } else {
                autoSaveMessage.msg = qsTr("保存失败:") + "\n" + shot[2]
            }
            autoSaveMessage.open()
        }
    }

    MessageDlg {
        id: autoSaveMessage
        objectName: "autoSaveMessage"
        buttons: 1
    }
}
