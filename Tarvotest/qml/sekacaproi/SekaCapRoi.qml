import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import "qrc:/common.js" as JS
import "qrc:/caproisup/CapRoiSupportFun.js" as JSCAP
import "qrc:/resultPage/resultSave.js" as JSSAVE
import "qrc:/imgshow"

// Manual capture of a grey-step (method 3), distortion (4), colour (5) or
// white-balance (6) chart: the operator drags the chart outline over the
// photograph, the patch grid of the chart follows, the adjust dialog trims
// it, SrcRoiOffer analyses it, and the result windows open with the save
// window that writes the result files, the window pictures and the summary.
Rectangle {
    id: caproi
    objectName: "caproi"

    property int method: -1
    property var parentDlg
    property bool m_bCustomColorChart: false
    property int m_iCustomRows: 4
    property int m_iCustomCols: 6
    // What the last save wrote and what it could not write.
    property var savedFiles: []
    property var saveFailures: []

    signal showRoiInfo(var myrectlist, string imgroute)
    signal showRoiAnalysis()
    signal notifyHide()
    signal saveDone(bool ok, string message)

    width: picture.width + 200
    height: picture.height + 200
    color: "transparent"

    property alias st: st
    QtObject {
        id: st
        property string imgSrc: "image://SrcRoiImage1"
        property string imgSrc2: "image://SrcEnLgImg2"
        property int typeCtr: 0
        property int numw: SrcRoiOffer.blkNum.width
        property int numh: SrcRoiOffer.blkNum.height
        property real topBp: -1
        property real leftBp: -1
        property real curX: -1
        property real curY: -1
        property int tMargin: 8
        property bool bAdd: false
        property int changeflag: 0
        property var rectlist: []
        property var pObjBp: null
        property var imgObj: []
        property var objItem: []
        property var svdFlag: []
        property var roiimgObj: null
        property var resClassBp: []
        property bool ifRunned: false
        property var tipObjs: []
        property var windowLists: [
            ["qrc:/sekaresult/GammaPlotSekaManual.qml", "qrc:/sekaresult/WhiteBalanceSekaManual.qml",
             "qrc:/sekaresult/WhiteBalanceLkIm.qml", "qrc:/sekaresult/ColorPieChart.qml",
             "qrc:/resultModel/ResultSaveModel.qml"],
            ["qrc:/distortresult/DistortResultType.qml", "qrc:/distortresult/DistortKeyPoints.qml",
             "qrc:/distortresult/DistortResultRadius.qml", "qrc:/distortresult/LensGeoDist.qml"],
            ["qrc:/graychartresult/GrychrtDrOthers.qml", "qrc:/graychartresult/GrychrtNoise.qml",
             "qrc:/graychartresult/GrayResLayout22.qml"]]
    }

    ListModel { id: overlayModel }

    function init() {
        if (typeof RoiLists !== "undefined")
            RoiLists.clear()
        overlayModel.clear()
        picture.source = ""
        picture.source = st.imgSrc
        st.resClassBp = []
    }

    function greyType() {
        return SetPageDtOffer.getTypeGry()
    }

    function showRect(e, colour) {
        overlayModel.append({ "leftMargin": e[0], "topMargin": e[1], "rectWidth": e[2], "rectHeight": e[3],
                              "rectColor": colour })
    }

    function redrawFromList(list) {
        overlayModel.clear()
        for (var i = 1; i < list.length; ++i)
            showRect(list[i], "red")
    }

    // One position of a drag with its corner at (leftBp, topBp).
    function dragStep(x, y) {
        var w = x - st.leftBp
        var h = y - st.topBp
        if (!(st.leftBp > 0 && st.topBp > 0 && w > st.tMargin && h > st.tMargin)) {
            st.changeflag = 0
            return
        }
        st.changeflag = 1
        overlayModel.clear()
        st.rectlist = []
        var outer = [st.leftBp, st.topBp, w, h]
        showRect(outer, "red")
        if (!st.bAdd) {
            st.bAdd = true
            return
        }
        var blk = { "width": SrcRoiOffer.blkNum.width, "height": SrcRoiOffer.blkNum.height }
        var lay = JSCAP.gridLayout(method, greyType(), blk)
        if (lay && (method === 3 || method === 4 || method === 5)) {
            st.numw = lay.cols
            st.numh = lay.rows
        }
        var list = JSCAP.buildRectList(method, greyType(), blk, st.leftBp, st.topBp, w, h)
        for (var i = 2; i < list.length; ++i)
            showRect(list[i], "red")
        st.rectlist = list
    }

    function resetDrag() {
        st.topBp = -1
        st.leftBp = -1
        st.curX = -1
        st.curY = -1
        st.bAdd = false
    }

    function release(mouse) {
        if (st.roiimgObj) {
            st.roiimgObj.destroy()
            st.roiimgObj = null
        }
        if (st.leftBp >= 0 && !st.ifRunned) {
            if (mouse.x > picture.width || mouse.y > picture.height) {
                st.tipObjs = JSCAP.errortip(mouse, qsTr("越界请重选！！"), picture, st.tipObjs)
                overlayModel.clear()
                st.rectlist = []
                st.changeflag = 0
            } else if (st.changeflag === 1) {
                SrcRoiOffer.setBusyTrue()
                adjustLoader.source = ""
                adjustLoader.source = "qrc:/sekacaproi/LAdjustRoiModal.qml"
                var dlg = adjustLoader.item
                dlg.method = method
                dlg.greyType = greyType()
                dlg.blk = { "width": SrcRoiOffer.blkNum.width, "height": SrcRoiOffer.blkNum.height }
                dlg.open()
                dlg.eInitParaSet(st.rectlist, st.imgSrc)
                showRoiInfo(st.rectlist, SrcRoiOffer.ImgPath)
                st.changeflag = 0
            }
        }
        resetDrag()
    }

    // The result windows of the capture: closed and destroyed.
    function releaseFigures() {
        var old = st.imgObj
        st.imgObj = []
        st.objItem = []
        st.svdFlag = []
        for (var i = 0; i < old.length; ++i) {
            if (old[i]) {
                old[i].close()
                old[i].destroy()
            }
        }
    }

    function openWindows(typeCtr, indexes) {
        st.typeCtr = typeCtr
        var list = st.windowLists[typeCtr]
        var made = st.imgObj.slice()
        var items = st.objItem.slice()
        var flags = st.svdFlag.slice()
        var owner = parentDlg ? parentDlg : caproi
        for (var k = 0; k < indexes.length; ++k) {
            var qml = list[indexes[k]]
            var win = JS.createCompObj(qml, owner)
            if (!win) {
                console.log("result window not available: " + qml)
                continue
            }
            // Every result window's "Close All" closes the whole set of this page.
            if ("parentDlg" in win)
                win.parentDlg = caproi
            win.x = Screen.desktopAvailableWidth / 5 + 40 * made.length
            win.y = Screen.desktopAvailableHeight / 5
            made.push(win)
            items.push(win.chit)
            flags.push(win.hasSaved)
        }
        st.imgObj = made
        st.objItem = items
        st.svdFlag = flags
        for (var i = 0; i < made.length; ++i)
            made[i].open()
        saveLoader.source = ""
        saveLoader.source = "qrc:/resultModel/ResultSaveModel.qml"
        if (saveLoader.item) {
            saveLoader.item.objectName = "resultSaveWindow"
            saveLoader.item.open()
        }
    }

    // The result objects of the colour and grey pages (null while absent).
    function resultObject(name) {
        switch (name) {
        case "GrychrtRes": return typeof GrychrtRes !== "undefined" ? GrychrtRes : null
        case "Seka": return typeof Seka !== "undefined" ? Seka : null
        case "ColorPieChartClass": return typeof ColorPieChartClass !== "undefined" ? ColorPieChartClass : null
        case "GammaPlot": return typeof GammaPlot !== "undefined" ? GammaPlot : null
        case "WhiteBalLkIm": return typeof WhiteBalLkIm !== "undefined" ? WhiteBalLkIm : null
        }
        return null
    }

    function onResult(pObj, t_method) {
        st.pObjBp = pObj
        var res = st.resClassBp.slice()
        res.push(pObj)
        st.resClassBp = res
        ResultInterface.setResult(pObj)
        if (t_method === 3)
            openWindows(2, [method === 3 ? 0 : 2])
        else if (t_method === 6)
            openWindows(0, [1])
        else if (t_method === 4)
            openWindows(1, [0, 1, 3])
        else
            openWindows(0, [0, 1, 2, 3])

        if (t_method === 3) {
            if (resultObject("GrychrtRes"))
                resultObject("GrychrtRes").setResult(pObj)
        } else if (t_method === 6) {
            if (resultObject("Seka"))
                resultObject("Seka").setResult(pObj)
        } else if (t_method === 4) {
            Distort.setResult(pObj)
        } else {
            m_iCustomRows = SetPageDtOffer.getCustomRows()
            m_iCustomCols = SetPageDtOffer.getCustomCols()
            m_bCustomColorChart = SetPageDtOffer.getIsCustomColorChart()
            var pie = resultObject("ColorPieChartClass")
            if (pie) {
                pie.setResult(pObj, 4)
                pie.setCustomPara(true, m_iCustomRows, m_iCustomCols)
            }
            var names = ["GammaPlot", "Seka", "WhiteBalLkIm"]
            for (var n = 0; n < names.length; ++n) {
                var o = resultObject(names[n])
                if (o)
                    o.setResult(pObj)
            }
        }
        st.ifRunned = true
    }

    // Saves the capture's results into FOLDER (ending in "/") under PREFIX,
    // as one set: the result file of the record, one picture per result
    // window and the summary report. Either all of them replace the earlier
    // files or none does; the operator is told what failed and why.
    function saveAll(folder, prefix, closeAfterSave) {
        var files = []
        var failures = []
        var notes = []
        var type = Profile.type
        var dlg = saveLoader.item
        var refused = ResultInterface.beginSave(folder)
        if (refused !== "") {
            failures.push(refused)
        } else {
            // The result interface writes the CSV files of kinds that have one.
            if (type !== 5 && st.pObjBp)
                ResultInterface.writeResultFiles(prefix)
            var n = st.imgObj.length
            for (var i = 0; i < n; ++i) {
                if (dlg)
                    JSSAVE.progressBarShow(dlg.popPar, (i + 1) / n, i + 1, n)
                var win = st.imgObj[i]
                var name = prefix + "_" + i + "_Zentak_Shoot_" + svResVB.shootStamp() + ".jpg"
                // A window closed before the save is left out, with a line.
                ResultInterface.savePicture(win ? win.chit : null, name)
            }
            // Distortion, colour and white-balance charts have a summary report.
            if (type === 4 || type === 5 || type === 6) {
                var report = prefix + "_summary.csv"
                var staged = ResultInterface.stagedPath(report)
                svResVB.setPrefixNm(prefix)
                svResVB.path = staged.substring(0, staged.length - "_summary.csv".length)
                if (staged === "")
                    ResultInterface.noteFailure(report, qsTr("汇总报告未保存"))
                else if (svResVB.startWrite(st.resClassBp, imgOffer, Profile) !== 0)
                    ResultInterface.noteFailure(report, svResVB.lastError !== "" ? svResVB.lastError
                                                                              : qsTr("汇总报告未保存"))
            }
            var lines = ResultInterface.finishSave()
            for (var l = 0; l < lines.length; ++l)
                failures.push(lines[l])
            if (failures.length === 0)
                files = ResultInterface.lastSavedFiles()
            notes = ResultInterface.lastLeftOut()
        }
        var csv = false
        for (var f = 0; f < files.length; ++f)
            if (files[f].slice(-4) === ".csv")
                csv = true
        var msg
        if (failures.length > 0)
            msg = qsTr("保存失败:") + "\n" + failures.join("\n")
        else if (!csv)
            msg = qsTr("此结果没有结果文件，只保存了图片。")
        else
            msg = qsTr("Save result finished!")
        if (notes.length > 0)
            msg += "\n" + notes.join("\n")
        savedFiles = failures.length === 0 ? files : []
        saveFailures = failures
        if (closeAfterSave && failures.length === 0)
            releaseFigures()
        st.resClassBp = []
        if (dlg)
            dlg.close()
        saveMsg.msg = msg
        saveMsg.open()
        saveDone(failures.length === 0 && csv, msg)
    }

    Connections {
        target: SrcRoiOffer
        function onAnalysisFinished(pObj, t_method) { caproi.onResult(pObj, t_method) }
        function onEnlargedLcRoiRdy(mousex, mousey) {
            if (pictureArea.containsMouse)
                st.roiimgObj = JSCAP.smallroishow(mousex, mousey, st.imgSrc2, picture, st.roiimgObj)
        }
    }

    Connections {
        target: caproi.parentDlg ? caproi.parentDlg : null
        ignoreUnknownSignals: true
        function onVisibleChanged() {
            if (!caproi.parentDlg.visible)
                saveLoader.source = ""
        }
    }

    Image {
        id: picture
        objectName: "capturePicture"
        anchors.centerIn: parent
        cache: false
        source: ""

        MouseArea {
            id: pictureArea
            objectName: "captureArea"
            anchors.fill: parent
            hoverEnabled: true
            // The window scrolls its content: a drag here draws, never scrolls.
            preventStealing: true
            acceptedButtons: Qt.LeftButton
            cursorShape: Qt.CrossCursor
            onEntered: {
                caproi.m_iCustomRows = SetPageDtOffer.getCustomRows()
                caproi.m_iCustomCols = SetPageDtOffer.getCustomCols()
                caproi.m_bCustomColorChart = !(caproi.m_iCustomRows === 4 && caproi.m_iCustomCols === 6)
            }
            onExited: {
                if (st.roiimgObj) {
                    st.roiimgObj.destroy()
                    st.roiimgObj = null
                }
            }
            onPressed: {
                if (st.ifRunned) {
                    if (!ranMsg.visible)
                        ranMsg.open()
                    return
                }
                st.leftBp = mouse.x
                st.topBp = mouse.y
            }
            onPositionChanged: {
                SrcRoiOffer.needEnlarged(mouse.x, mouse.y)
                if (!(mouse.buttons & Qt.LeftButton) || st.ifRunned || st.leftBp < 0)
                    return
                st.curX = mouse.x
                st.curY = mouse.y
                caproi.dragStep(mouse.x, mouse.y)
            }
            onReleased: caproi.release(mouse)
        }

        ImgShow {
            objectName: "captureOverlay"
            maskImg: picture
            model: overlayModel
            onDbClick: {
                overlayModel.clear()
                caproi.releaseFigures()
            }
        }
    }

    Loader {
        id: adjustLoader
        objectName: "adjustLoader"
    }

    Connections {
        target: adjustLoader.item
        ignoreUnknownSignals: true
        function onStartAnalysis(adrectlist) {
            adjustLoader.item.close()
            st.rectlist = adrectlist
            caproi.redrawFromList(adrectlist)
            SrcRoiOffer.addRoi(adrectlist, Profile.index)
        }
        function onReSample() {
            adjustLoader.item.close()
            overlayModel.clear()
            st.rectlist = []
            SrcRoiOffer.setBusyFalse()
        }
    }

    Loader {
        id: saveLoader
        objectName: "saveLoader"
    }

    Connections {
        target: saveLoader.item
        ignoreUnknownSignals: true
        function onReSvSignal(folderSet, fileNmSet, clAfterSv) {
            caproi.saveAll(folderSet, fileNmSet, clAfterSv)
        }
        function onCancel() {
            st.resClassBp = []
        }
    }

    MessageDlg {
        id: ranMsg
        objectName: "ranMessage"
        title: qsTr("提示信息")
        buttons: 1
        msg: qsTr("您已经运行过此图，如需继续，请关闭进入主界面重选图片")
    }

    MessageDlg {
        id: saveMsg
        objectName: "saveMessage"
        buttons: 1
    }

    Component.onCompleted: init()
}
