import QtQuick 2.12
import QtQuick.Window 2.12
import MaterialUI 1.0
import MaterialUI.global 1.0
import Tarvo 1.0
import "qrc:/analysisJs/Analysis.js" as Analysis
import "qrc:/finecontrols"
import "qrc:/customset"
import "qrc:/custompage"

// The custom chart page: the photograph on which the operator draws ROIs
// (also on a full-screen view), the fine-move pad for the marked ROIs, the
// table of the ROIs with their kind and success, the analysis of all ROIs,
// the results of one ROI, and the saving of the chart and of the results.
// The ROI list lives in RoiLists; this page only mirrors it.
Column {
    id: body
    objectName: "customBody"

    property string imgSrc: "image://imgProvider1"
    property var vantor: RoiLists
    property alias fullScreenImg: fullScreen
    property alias overlayModel: maskModel
    property alias tableModel: roiTableModel
    property alias image: photo
    property alias messageWindow: msgWin
    property alias resultGroup: results
    property alias saveWindow: saveWin
    // Picture pixels per displayed pixel.
    readonly property real ratio: (imgOffer.scale > 0 && photo.width > 0 && photo.sourceSize.width > 0)
                                  ? photo.sourceSize.width / imgOffer.scale / photo.width : 1

    signal showRoiAnalysis(var index, var roi)
    signal notifyCornorClick(var cornor, int index)
    signal notifyScaleClick(var index)
    signal notifyMoveClick(var index)
    signal notifyActualy(var index)
    signal notifyHide()

    spacing: Global.margin

    // The text of measurement kind KIND in the ROI table.
    function kindText(kind) {
        switch (kind) {
        case Method.METHOD_TVLINE: return qsTr("楔形线Tvline")
        case Method.METHOD_MTF: return qsTr("斜边SFR")
        case 2: return qsTr("频率线")
        case Method.METHOD_DR: return qsTr("灰阶")
        case Method.METHOD_SIEMENS: return qsTr("西门子星")
        default: return qsTr("未知")
        }
    }

    function rebuildTable(lists) {
        roiTableModel.clear()
        for (var i = 0; i < lists.length; ++i) {
            var r = lists[i]
            if (!r)
                continue
            roiTableModel.append({
                "rois": i + ":[" + r.x + "," + r.y + "," + r.width + "," + r.height + "]",
                "modelType": kindText(r.method),
                "status": r.bSuccess ? "OK" : "NO"
            })
        }
    }

    function rebuildOverlay(lists) {
        maskModel.clear()
        var k = body.ratio
        for (var i = 0; i < lists.length; ++i) {
            var r = lists[i]
            if (!r)
                continue
            maskModel.append({
                "topMargin": r.y / k,
                "leftMargin": r.x / k,
                "rectWidth": r.width / k,
                "rectHeight": r.height / k,
                "rectFlag": r.bFine,
                "rectColor": "red"
            })
        }
    }

    // The whole photograph in its own pixels.
    function imageWidth() {
        return imgOffer.scale > 0 ? Math.floor(photo.sourceSize.width / imgOffer.scale) : 0
    }
    function imageHeight() {
        return imgOffer.scale > 0 ? Math.floor(photo.sourceSize.height / imgOffer.scale) : 0
    }

    // Adds the drawn rectangle DRAWN (displayed pixels, RATIO picture pixels
    // each) as a ROI, cut to the photograph; true when one was added.
    function addDrawnRoi(drawn, ratio) {
        var r = Analysis.toImageRect(drawn, ratio, imageWidth(), imageHeight())
        if (r.length === 0)
            return false
        RoiLists.addRoi(r[0], r[1], r[2], r[3])
        var rois = RoiLists.roiList
        body.showRoiAnalysis(rois.length - 1, rois[rois.length - 1])
        return true
    }

    // Shows TEXT; FLAG 0 is the exit question, which can be declined.
    function showMessage(text, flag) {
        msgWin.idFlag = flag
        msgWin.buttons = flag === 0 ? 2 : 1
        msgWin.msg = text
        // Written as the property, not shown with open(): a message given
        // while the page is being opened (the chart is loaded then) waits
        // for the page and stays shown when the page appears.
        msgWin.visible = true
    }

    // TEXT followed by the ROIs the last run could not measure, if any.
    function withFailures(text) {
        var failed = RoiLists.failureText()
        return failed === "" ? text : text + "\n" + failed
    }

    // The result windows (indices into the result group) of kind METHOD.
    function resultWindows(method) {
        switch (method) {
        case Method.METHOD_TVLINE: return [0]
        case Method.METHOD_MTF: return [1, 2]
        case Method.METHOD_DR: return [3, 4]
        case Method.METHOD_SIEMENS: return [5]
        default: return []
        }
    }

    function closeAllFigures() {
        results.closeAllFigures()
    }

    function releaseFigures() {
        results.destroyFigures()
    }

    // The page's own windows go when the page is left, whichever way: the
    // result windows of the ROI shown, the save window, the full-screen
    // view and the message window.
    function leavePage() {
        results.destroyFigures()
        saveWin.close()
        fullScreen.close()
        msgWin.close()
    }

    ListModel { id: maskModel }
    ListModel { id: roiTableModel }

    Row {
        id: mainRow
        spacing: Global.margin

        Rectangle {
            id: padArea
            width: pad.width + 2 * Global.margin
            height: pad.height + 2 * Global.margin
            color: "transparent"
            border.color: Qt.rgba(0.1, 0.1, 0.1, 0.5)
            border.width: 1
            radius: 2

            FineCtl {
                id: pad
                objectName: "finePad"
                x: Global.margin
                y: Global.margin
                btnWidth: 40
                btnHeight: 20
                onMoveWhole: body.notifyMoveClick(index)
                onMoveScale: body.notifyScaleClick(index)
                onMoveCornor: body.notifyCornorClick(cornor, index)
                onActualy: body.notifyActualy(index)
                Component.onCompleted: RoiLists.setActualy(0)
            }
        }

        Item {
            id: imageArea
            objectName: "imageArea"
            width: padArea.height
            height: padArea.height

            Image {
                id: photo
                objectName: "photo"
                cache: false
                width: imageArea.width
                height: sourceSize.width > 0 ? width * sourceSize.height / sourceSize.width : 0
                source: ""

                MouseArea {
                    id: drawArea
                    objectName: "drawArea"
                    anchors.fill: parent
                    cursorShape: Qt.CrossCursor
                    acceptedButtons: Qt.LeftButton
                    onPressed: {
                        if (mouse.button === Qt.LeftButton)
                            Analysis.pressRoi(mouse)
                    }
                    onPositionChanged: {
                        if (pressedButtons & Qt.LeftButton)
                            Analysis.roiDrawWhenPressAndDrag(mouse, bandModel)
                    }
                    onReleased: {
                        var drawn = Analysis.releaseRoi(bandModel, mouse)
                        bandModel.clear()
                        if (drawn.length === 4)
                            body.addDrawnRoi(drawn, body.ratio)
                    }
                }

                // The rectangle being drawn.
                Repeater {
                    model: ListModel { id: bandModel }
                    delegate: Rectangle {
                        x: leftMargin
                        y: topMargin
                        width: rectWidth
                        height: rectHeight
                        color: "transparent"
                        border.width: 1
                        border.color: rectColor
                    }
                }

                CustomMask {
                    id: mask
                    objectName: "customMask"
                    anchors.fill: parent
                    bVisible: true
                    model: maskModel
                    vantor: body.vantor
                    onRemoveRoi: {
                        maskModel.remove(index)
                        RoiLists.deleteRoi(index)
                    }
                    onDbClick: body.showRoiAnalysis(index, RoiLists.getRoi(index))
                    onLeftClicked: {
                        roiTable.table.selection.clear()
                        if (index >= 0 && index < roiTableModel.count)
                            roiTable.table.selection.select(index)
                    }
                }
            }

            Image {
                objectName: "fullScreenButton"
                width: 50
                height: 50
                z: 3
                anchors { top: parent.top; right: parent.right }
                source: "qrc:/timg.jpg"
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        fullScreen.updateImg()
                        fullScreen.open()
                        RoiLists.updateRoi()
                    }
                }
            }
        }

        CustomRightArea {
            id: roiTable
            objectName: "roiTableArea"
            width: 300
            height: imageArea.height
            roiModel: roiTableModel
            onClickedRow: RoiLists.showResult(row)
            onLeftClicked: {
                for (var i = 0; i < maskModel.count; ++i)
                    maskModel.setProperty(i, "rectColor", i === row ? "blue" : "red")
            }
        }
    }

    Item {
        width: mainRow.width
        height: 20 + 2 * Global.margin

        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: Global.margin

            TARVO_Button {
                objectName: "finishButton"
                width: 70
                height: 20
                text: qsTr("Finish")
                onClicked: {
                    console.log("finish roi setting")
                    if (Profile.customChoice === 0)
                        RoiLists.save(Profile.imageName)
                    else
                        RoiLists.save(imgOffer.imgPath)
                    if (Global.navObj)
                        Global.navObj.backType(8, false)
                    Profile.customChoice = 0
                }
            }
            TARVO_Button {
                objectName: "saveResultButton"
                width: 70
                height: 20
                text: qsTr("saveResult")
                onClicked: saveWin.open()
            }
            TARVO_Button {
                objectName: "analysisButton"
                width: 70
                height: 20
                text: qsTr("Analysis")
                onClicked: RoiLists.startAnalysis()
            }
            TARVO_Button {
                objectName: "cancelButton"
                width: 70
                height: 20
                text: qsTr("Cancel")
                onClicked: body.showMessage(qsTr("Are you sure to exit?"), 0)
            }
        }
    }

    onNotifyMoveClick: RoiLists.findRoi(0, index)
    onNotifyScaleClick: RoiLists.findRoi(1, index)
    onNotifyActualy: RoiLists.setActualy(index)
    onNotifyCornorClick: console.log("click cornor btns")

    MessageDlg {
        id: msgWin
        objectName: "customMessage"
        buttons: 1
        onAccepted: {
            msgWin.close()
            if (msgWin.idFlag === 0)
                body.notifyHide()
        }
    }

    CustomFullScreen {
        id: fullScreen
        objectName: "customFullScreen"
        imgSrc: body.imgSrc
        onSendRoi: body.showRoiAnalysis(index, roi)
    }

    CustomFuncResultShow {
        id: results
    }

    CustomResultSave {
        id: saveWin
        objectName: "customSaveWindow"
        onReSvSignal: {
            // The CSV files and the pictures of the result windows, as one set.
            ResultInterface.saveResultSet(folderSet, "custom_" + fileNmSet, clAfterSv, results.pictures(fileNmSet))
        }
        onCloseResults: results.destroyFigures()
    }

    Connections {
        target: RoiLists
        function onRoiListChanged(lists) { body.rebuildTable(lists) }
        function onFineRoiChanged(lists) { body.rebuildOverlay(lists) }
        function onSaveFinished() {
            body.showMessage(qsTr("In CustomPageModel.qml finish save the roi and setting"), 3)
        }
        function onAnalysisFinished(pObj) {
            body.showMessage(body.withFailures(qsTr("Finish  Analysis")), 1)
            ResultInterface.setResult(pObj)
        }
        function onSendRoiResult(pResult, pSetting, method) {
            // The windows of the ROI shown before go first.
            results.destroyFigures()
            var list = body.resultWindows(method)
            if (list.length === 0)
                return
            results.setting = pSetting
            results.showResult2(list, body, body)
            results.showAndLayOut(pResult)
        }
        function onNoResultToShow(index) { RoiLists.analysisRoi(index) }
        function onWrongImage(imgW, imgH) {
            body.showMessage(qsTr("wrong image!! Please input right image: ") + "(" + imgW + "," + imgH + ")!", 2)
        }
        function onAnalysisFailed() { body.showMessage(body.withFailures(qsTr("analysis failed!")), 4) }
    }

    Connections {
        target: ResultInterface
        function onResultAnalysisOK(pObj) { RoiLists.roiResult(pObj) }
    }

    // The window the page is shown in: hidden (closed by the page's own
    // Cancel, by its title bar or by the program) means the page was left.
    Connections {
        target: body.Window.window
        function onVisibleChanged() {
            if (body.Window.window && !body.Window.window.visible)
                body.leavePage()
        }
    }

    Component.onCompleted: {
        RoiLists.clear()
        maskModel.clear()
        photo.source = ""
        photo.source = body.imgSrc
    }
}
