import QtQuick 2.12
import QtQuick.Window 2.12
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.2
import Chart 1.0
import MaterialUI 1.0
import MaterialUI.global 1.0
import Tarvo 1.0
import "qrc:/common.js" as JS
import "mainpage"
import "settingpage"
import "customset"
import "commonPage"

// The main window: the chart families on the left, the sample pictures of
// the chosen family on the right. Choosing a chart loads its profile, opens
// its settings dialog, asks for a photograph and loads the analysis page.
ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"

    property bool bHide: false
    property var setDlg: null
    property var adver: null
    property point pressPos
    // What the settings dialog handed on (read-only mirrors of Global).
    readonly property var currentSetting: Global.setting
    readonly property int currentMethod: Global.method
    readonly property bool currentAuto: Global.bAuto

    visible: false
    flags: Qt.Window | Qt.FramelessWindowHint
    width: Global.mainWidth
    height: Global.mainHeight
    minimumWidth: 300
    minimumHeight: 300
    maximumWidth: 800
    maximumHeight: 800
    x: Math.max(0, (Screen.desktopAvailableWidth - width) / 2)
    y: Math.max(0, (Screen.desktopAvailableHeight - height) / 2)
    title: "Tarvotest " + Profile.version

    style: ApplicationWindowStyle {}

    ListModel { id: chartModel }
    ListModel { id: thumModels }

    // Shows TEXT in the one-button message box.
    function showMessage(text) {
        msgDlg.msg = text
        msgDlg.open()
    }

    // A page QML that cannot be loaded: logged, and the operator is told.
    function pageMissing(qml) {
        console.log("page not available: " + qml)
        showMessage(qsTr("This function  not  implement!!"))
    }

    // The local path of a file URL (the one conversion every page uses).
    function localPath(url) {
        return allCharts.localPath(url)
    }

    function clickOk() {
        fileDlg.open()
    }

    function getChartsModel(chartsList) {
        for (var i = 0; i < chartsList.length; ++i) {
            var path = String(chartsList[i])
            var label = path.substring(path.lastIndexOf("/") + 1, path.lastIndexOf("."))
            thumModels.append({ "url": path, "txt": label })
        }
        thumbView.changeModel()
    }

    function listChart() {
        var icons = ["qrc:/pic11.png", "qrc:/pic12.png", "qrc:/pic16.png", "qrc:/pic18.png", "qrc:/pic23.png",
                     "qrc:/pic26.png", "qrc:/pic28.png", "qrc:/pic30.png", "qrc:/pic33.png"]
        var types = allCharts.typeList
        chartModel.clear()
        for (var i = 0; i < types.length; ++i)
            chartModel.append({ "type": types[i], "nIndex": i, "imgpath": i < icons.length ? icons[i] : "" })
    }

    // Loads the page QML into the analysis loader, or stops with a message
    // when that page cannot be created.
    function loadPage(qml) {
        analysisPageLoader.source = ""
        var comp = Qt.createComponent(qml)
        if (comp.status !== Component.Ready) {
            pageMissing(qml)
            return
        }
        analysisPageLoader.sourceComponent = comp
    }

    function openSettings() {
        var qml = "qrc:/settingpage/SetPage2.qml"
        // One settings dialog at a time: the last one goes with its page, so
        // no hidden page answers the settings data object any more.
        if (setDlg) {
            setDlg.close()
            setDlg.destroy()
            setDlg = null
        }
        var dlg = JS.createCompObj(qml, mainWindow)
        if (!dlg) {
            pageMissing(qml)
            return
        }
        setDlg = dlg
        dlg.testNumbers = Profile.modelList()
        dlg.open()
    }

    CustomSetComp { id: setComps }

    Chart {
        id: allCharts
        onChartsChanged: {
            listChart()
            getChartsModel(allCharts.charts)
        }
    }

    Connections {
        target: Profile
        function onUpdateOk() {
            if (Profile.type === 8 && Profile.customChoice === 0) {
                Global.method = Method.METHOD_CUSTOM
                fileDlg.open()
                return
            }
            if (!Profile.bImplement) {
                showMessage(qsTr("this test chart  not  implement!!"))
                return
            }
            var tests = Profile.test
            if (!tests || tests.length === 0) {
                console.log("profile is wrong, please reconfig")
                showMessage(qsTr("this test chart  not  implement!!"))
                return
            }
            if (Profile.type === 1 && Profile.index === 0) {
                JS.setDlgAndCpp()
                return
            }
            openSettings()
        }
    }

    Connections {
        target: translator
        function onLanguageChanged() {
            thumModels.clear()
            chartModel.clear()
            allCharts.type = Profile.type < 0 ? 0 : Profile.type
        }
    }

    ListButtons {
        id: nav
        objectName: "nav"
        width: parent.width * 0.1875
        height: parent.height
        anchors { left: parent.left; top: parent.top }
        model: chartModel
        chart: allCharts
        onBackType: {
            console.log("clicked " + type)
            Global.type = type
            thumModels.clear()
            allCharts.type = type
            Profile.type = type
            if (type === 8 && bshow)
                customSet.open()
        }
    }

    ThumbView {
        id: thumbView
        objectName: "thumbView"
        anchors { left: nav.right; right: parent.right; top: parent.top; bottom: parent.bottom }
        model: thumModels
        onSignalIndex: {
            Global.specify = index
            console.log("In onSignalIndex index = " + index)
            if (typeof SetPageDtOffer !== "undefined")
                SetPageDtOffer.setSignalIndex(index)
            Profile.update(name)
        }
    }

    UI_ScrollBar {
        id: thumbBar
        attachItem: thumbView
        visible: thumbView.contentHeight > thumbView.height
        size: thumbView.height > 0 ? thumbView.contentHeight / thumbView.height : 1
    }

    CloseFullMin {
        id: windowButtons
        objectName: "windowButtons"
        width: 100
        height: 20
        z: 3
        anchors { right: parent.right; top: parent.top; topMargin: Global.margin }
        onMinSignal: mainWindow.showMinimized()
        onFullSignal: {
            if (mainWindow.visibility === Window.FullScreen || mainWindow.visibility === Window.Maximized)
                mainWindow.showNormal()
            else
                mainWindow.showFullScreen()
        }
        onCloseSignal: mainWindow.close()
    }

    CustomSetting {
        id: customSet
        onSendCustomChoice: {
            console.log("custom choice:" + index)
            customSet.close()
            Profile.customChoice = index
            analysisPageLoader.source = ""
            Global.bAuto = false
            Global.method = Method.METHOD_CUSTOM
            if (index === 1)
                fileDlg.open()
            else if (index === 2)
                showMessage(qsTr("This function  not  implement!!"))
        }
    }

    FileDialog {
        id: fileDlg
        objectName: "fileDlg"
        title: qsTr("请选择一张和缩略图一样的图像：") + translator.emptyStr
        nameFilters: [" Image files (*jpg *png *bmp *psa *tga *gif *hdr *pic *pnm)", "All files (*)"]
        selectExisting: true
        onAccepted: {
            if (!fileUrl || String(fileUrl) === "")
                return
            var path = allCharts.localPath(fileUrl)
            console.log(path)
            bHide = false
            // Decoded on a worker: the page opens when imgOffer says opened.
            openingPath = path
            imgOffer.imgPath = path
        }
        onRejected: console.log("cancel!")
    }

    // The photograph chosen last; an earlier one still being opened is
    // superseded by it.
    property string openingPath: ""

    // Shown while the chosen photograph is decoded; the window keeps
    // running meanwhile. Its messages are the steps reached so far, in the
    // current language.
    ProgressPage {
        id: openProgress
        objectName: "openProgress"
        title: qsTr("正在打开图像") + translator.emptyStr
        progress: imgOffer.progress
    }
    property int openSteps: 0
    readonly property var openStepTexts: [qsTr("正在解码图像，请稍候……") + translator.emptyStr,
                                          qsTr("正在生成预览……") + translator.emptyStr]
    onOpenStepsChanged: showOpenSteps()
    onOpenStepTextsChanged: showOpenSteps()
    function showOpenSteps() {
        var list = openProgress.messages
        var n = Math.min(openSteps, openStepTexts.length)
        for (var i = 0; i < n; ++i) {
            if (i < list.count)
                list.setProperty(i, "msg", openStepTexts[i])
            else
                openProgress.updateMsg(openStepTexts[i])
        }
        if (list.count > n)
            list.remove(n, list.count - n)
    }

    Connections {
        target: imgOffer
        function onBusyChanged() {
            if (imgOffer.busy) {
                openSteps = 1
                openProgress.open()
            } else {
                openProgress.close()
                openSteps = 0
            }
        }
        function onProgressChanged() {
            if (imgOffer.busy)
                openSteps = imgOffer.progress > 0 ? 2 : 1
        }
        // A file that could not be opened as a picture was reported and left
        // the last photograph in place: no page opens for it.
        function onOpenFailed(path) {
            if (path === openingPath)
                openingPath = ""
        }
        function onOpened(path) {
            if (path !== openingPath)
                return
            openingPath = ""
            if (typeof SrcRoiOffer !== "undefined")
                SrcRoiOffer.ImgPath = path
            if (Global.bAuto) {
                loadPage("qrc:/autoanalysis/AutoAnalysisPage.qml")
            } else {
                loadPage("qrc:/analysispage/AnalysisPage.qml")
                if (Profile.type === 8 && Profile.customChoice === 1)
                    Profile.save(imgOffer.imgPath)
            }
        }
    }

    MessageDlg {
        id: msgDlg
        objectName: "msgDlg"
        buttons: 1
        buttonOK: qsTr("OK") + translator.emptyStr
    }

    Loader {
        id: analysisPageLoader
        visible: status === Loader.Ready
        onLoaded: {
            var page = item
            if (Profile.type === 8 && Profile.customChoice === 0) {
                page.method = Global.method
                page.init()
                page.open()
                return
            }
            if (Global.bAuto) {
                if (Global.setting) {
                    Global.setting.imgPath = imgOffer.imgPath
                    page.setting = Global.setting
                }
                page.loadComp()
                if ((Profile.type < 3 || Profile.type > 7) && !bHide)
                    page.open()
                return
            }
            page.setting = Global.setting
            page.method = Global.method
            page.init()
            if (Global.setting) {
                Global.setting.imgPath = imgOffer.imgPath
                page.setting = Global.setting
            }
            if (!bHide)
                page.open()
        }
    }

    Connections {
        target: analysisPageLoader.item
        ignoreUnknownSignals: true
        // The locating object has told the operator why it failed, in one
        // message; the window only closes.
        function onKeepHide() {
            analysisPageLoader.item.close()
            bHide = true
        }
    }

    // Dragging the free parts of the frameless window moves it; a
    // double-click there toggles between maximised and normal.
    MouseArea {
        anchors.fill: parent
        z: -1
        onPressed: mainWindow.pressPos = Qt.point(mouse.x, mouse.y)
        onPositionChanged: {
            if (pressed) {
                mainWindow.x += mouse.x - mainWindow.pressPos.x
                mainWindow.y += mouse.y - mainWindow.pressPos.y
            }
        }
        onDoubleClicked: {
            if (mainWindow.visibility === Window.Maximized)
                mainWindow.showNormal()
            else
                mainWindow.showMaximized()
        }
    }

    onClosing: {
        if (analysisPageLoader.item && analysisPageLoader.item.mainClose)
            analysisPageLoader.item.mainClose()
    }

    Component.onCompleted: {
        adver = JS.createCompObj("qrc:/mainpage/Advertisement.qml", null)
        if (adver && adver.pictureCount > 0) {
            console.log("open the adervertisement")
            adver.visibleChanged.connect(function() {
                if (!adver.visible)
                    mainWindow.visible = true
            })
            adver.open()
        } else {
            // Nothing to show: the window appears at once.
            if (adver)
                adver.destroy()
            adver = null
            mainWindow.visible = true
        }
        Global.backgroundLight = false
        allCharts.type = 0
        Global.navObj = nav
        nav.choiseIndex = 0
        Profile.type = 0
        Global.mainWindowObj = mainWindow
        Global.setComps = setComps
    }
}
