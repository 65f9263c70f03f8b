import QtQuick 2.12
import "qrc:/resultModel"

// What every per-chart fine-adjustment dialog shares: the ROI crop of the
// cropper, the padding the dialog wants, the analyser's record handed to the
// result interface, the save window opened on an accepted result and the
// result-window group that is saved and closed with it.
FineRoi {
    id: dlg

    // The padding set when a ROI arrives; negative leaves it as it is.
    property int roiPadding: -1
    // The result-window group of the dialog (a ModelBase), if it has one.
    property var group: null
    property alias saveWindow: saveWin
    // True from the start of this dialog's analysis until its record has
    // been handed on: the shared analysers and the result interface also
    // serve other pages.
    property bool analysing: false
    property int maxWindows: 10

    signal reSample()
    // An accepted result of this dialog's analysis.
    signal resultAccepted(var pObj)
    // Called just before the save is asked for.
    signal beforeSave()

    imgSrc: "image://imgProvider2"

    function applyPadding() {
        if (roiPadding >= 0)
            RoiImgOffer.padding = roiPadding
    }

    function releaseFigures() {
        if (group)
            group.destroyFigures()
        saveWin.close()
    }

    function closeAllFigures() {
        if (group)
            group.closeAllFigures()
        saveWin.close()
    }

    // Marks the start of this dialog's analysis and runs it.
    function runAnalysis(vantorObj) {
        dlg.analysing = true
        vantorObj.startAnalysis()
        dlg.analysing = false
    }

    onClosing: {
        releaseFigures()
    }
    onVisibleChanged: {
        if (!visible)
            saveWin.close()
    }

    Connections {
        target: RoiImgOffer
        function onImgReady() { dlg.updateImg() }
        function onRoiChanged() {
            dlg.applyPadding()
            dlg.updateImg()
        }
    }

    Connections {
        target: dlg.vantor ? dlg.vantor : null
        ignoreUnknownSignals: true
        function onAnalysisFinished(pObj) {
            if (dlg.analysing)
                ResultInterface.setResult(pObj)
        }
    }

    Connections {
        target: ResultInterface
        function onResultAnalysisOK(pObj) {
            if (!dlg.analysing)
                return
            dlg.resultAccepted(pObj)
            saveWin.open()
        }
    }

    MyResultSaveModel {
        id: saveWin
        objectName: "saveWindow"
        onReSvSignal: {
            dlg.beforeSave()
            // The CSV files and the pictures of the result windows, as one set.
            ResultInterface.saveResultSet(folderSet, fileNmSet, clAfterSv,
                                          dlg.group ? dlg.group.pictures(fileNmSet) : [])
        }
        onCloseResults: {
            if (dlg.group)
                dlg.group.destroyFigures()
            saveWin.close()
        }
    }

    Component.onCompleted: {
        applyPadding()
        updateImg()
    }
}
