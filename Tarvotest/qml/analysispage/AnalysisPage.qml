import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import Tarvo 1.0
import "qrc:/common.js" as JS

// The manual analysis window: the photograph on which the operator draws a
// ROI, and the fine-adjustment dialog of the chosen measurement kind that
// opens for each drawn ROI.
AppWindow {
    id: page
    objectName: "analysisPage"

    property int method: Method.METHOD_NONE
    property var setting
    property string mainPage: "qrc:/analysispage/AnalysisPageModel.qml"
    property string customPage: "qrc:/analysispage/CustomPageModel.qml"
    property string mainPage2: "qrc:/sekacaproi/SekaCapRoi.qml"
    property var roianalysisqml: ["qrc:/tvline/TvlineRoiFineDlg.qml", "qrc:/mtf/SFRRoiFineDlg.qml", " ",
        "qrc:/dynamicRangeShow/DRRoiFineDlg.qml", "", "", "", "", "qrc:/star/SiemensStarFineDlg.qml", "", "",
        "qrc:/dotChart/DotChartFineDlg.qml", "", "qrc:/custompage/CustomFuncPage.qml",
        "qrc:/distortion/DistortionFineDlg.qml", "qrc:/distortion/DistortionFineDlg.qml"]
    property var selectedRoiIndex
    property var roi
    property alias bodyLoader: pageLoader
    property alias dialogLoader: dlgLoader

    signal keepHide()
    signal showLoader1()
    signal showLoader2()

    title: qsTr("分析")
    bDomal: true
    bFixed: true
    x: (Screen.desktopAvailableWidth - width) / 2
    y: (Screen.desktopAvailableHeight - height) / 2

    function mainClose() {
    }

    function init() {
        page.initScrollBar()
        pageLoader.source = ""
        dlgLoader.source = ""
        var type = Profile.type
        var body = ""
        if (type >= 0 && type <= 2) {
            body = mainPage
        } else if (type >= 3 && type <= 6) {
            page.bDomal = false
            body = mainPage2
        } else if (type === 8) {
            body = customPage
        }
        if (body === "")
            return
        // A body that cannot be made stops the road with the main window's
        // message instead of an empty window.
        if (!JS.pageReady(body)) {
            if (Global.mainWindowObj && Global.mainWindowObj.pageMissing)
                Global.mainWindowObj.pageMissing(body)
            else
                console.log("page not available: " + body)
            Qt.callLater(page.close)
            return
        }
        pageLoader.source = body
    }

    // The fine-adjustment dialog of the current kind for ROI (INDEX is the
    // custom page's ROI index).
    function showRoiAnalysis(index, roiObj) {
        page.initScrollBar()
        if (method === Method.METHOD_NONE)
            return
        var qml = (method >= 0 && method < roianalysisqml.length) ? roianalysisqml[method] : ""
        if (!qml || qml.trim() === "") {
            console.log("qml file not exists")
            return
        }
        if (Profile.type === 8)
            selectedRoiIndex = index
        page.roi = roiObj
        RoiImgOffer.roi = roiObj
        dlgLoader.source = ""
        dlgLoader.source = qml
    }

    onClosing: console.log("analysis page closed")

    Loader {
        id: pageLoader
        objectName: "pageLoader"
        visible: status === Loader.Ready
        onLoaded: {
            var type = Profile.type
            if (type >= 3 && type <= 7) {
                page.bDomal = false
                item.method = type
                item.parentDlg = page
            } else if (type === 8) {
                imgOffer.updateSrcImg()
                if (Profile.customChoice === 0)
                    RoiLists.load(Profile.imageName)
            }
        }
    }

    Connections {
        target: pageLoader.item
        ignoreUnknownSignals: true
        function onShowRoiAnalysis(a, b) {
            if (b === undefined)
                page.showRoiAnalysis(-1, a)
            else
                page.showRoiAnalysis(a, b)
        }
        function onNotifyHide() {
            page.close()
        }
    }

    Loader {
        id: dlgLoader
        objectName: "dialogLoader"
        visible: status === Loader.Ready
        onLoaded: {
            var dlg = item
            if (page.setting)
                dlg.setting = page.setting
            RoiImgOffer.roi = page.roi
            if (dlg.vantor) {
                dlg.vantor.profile = Profile
                if (page.setting)
                    dlg.vantor.setting = page.setting
                if (Profile.type !== 8)
                    dlg.vantor.setRoi(page.roi)
            }
            dlg.open()
            if (Profile.type !== 8)
                page.close()
            else
                dlg.roiIndex = page.selectedRoiIndex
        }
        onStatusChanged: {
            if (status === Loader.Error)
                console.log("qml file not exists")
        }
    }

    Connections {
        target: dlgLoader.item
        ignoreUnknownSignals: true
        function onReSample() {
            dlgLoader.item.close()
            page.open()
        }
    }
}
